/*
 * A table ties each JSON key to its member, so one loop checks and copies them alike. A read
 * result carries either data or a problem, not both.
 */
#include "game/Essentials/CloudData.h"

#include "game/Essentials/JsonHelper.h"

#include <array>

namespace {

struct TextField {
    const char* key;
    std::string CloudData::*text;
};

// A new key needs a row here and its own text in ToJson, which does not use the table.
constexpr std::array<TextField, 2> FIELDS{{
    {"player_data", &CloudData::player_data},
    {"last_update", &CloudData::last_update},
}};

} // namespace

CloudDataRead CloudData::FromJson(std::string_view json) {
    CloudDataRead read;
    const JsonReadResult tree = JsonHelper::ReadUntrusted(json);
    if (!tree.ok) {
        read.problem = "the reply is refused: " + tree.problem;
        return read;
    }
    if (!tree.root.is_object()) {
        read.problem = "the reply is refused: it is not a JSON object";
        return read;
    }
    // Filled apart from the result, so a wrong kind in the second key also discards the first.
    CloudData data;
    for (const TextField& field : FIELDS) {
        const auto found = tree.root.find(field.key);
        if (found == tree.root.end()) continue;
        if (!found->is_string()) {
            read.problem = std::string("the reply is refused: ") + field.key + " is not a text";
            return read;
        }
        data.*field.text = found->get_ref<const std::string&>();
    }
    read.data = std::move(data);
    return read;
}

std::string CloudData::ToJson() const {
    // The record is quoted as a text, not nested as an object: {"a":1} is written as "{\"a\":1}".
    return "{\"player_data\":" + JsonHelper::Quote(player_data) +
           ",\"last_update\":" + JsonHelper::Quote(last_update) + "}";
}
