#pragma once
// The cloud's reply to a retrieval: the player's record as the JSON text
// it was uploaded as, and when it was last stored, shown as it is. The
// reply is a JSON object with these two keys; keys it does not know are
// ignored, missing ones read as empty, and anything else (a key of another
// kind, a reply that is no JSON object) is refused.

#include <optional>
#include <string>
#include <string_view>

struct CloudDataRead;

class CloudData {
public:
    std::string player_data; // a GameData record's JSON text
    std::string last_update;

    static CloudDataRead FromJson(std::string_view json);
    // What the cloud service answers with, keys in field order.
    std::string ToJson() const;

    bool operator==(const CloudData&) const = default;
};

struct CloudDataRead {
    std::optional<CloudData> data;
    std::string problem; // why the reply was refused
};
