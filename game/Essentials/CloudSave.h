#pragma once
// The game's side of the cloud save service: the two form posts, reading
// their replies, and the recovery code that guards the player's record.
//
// Upload: POST uploadUrl with "email" and "data" (the GameData JSON).
// Retrieve: POST downloadUrl with "email". Both carry the three fixed
// headers and, once the game has a recovery code, the header
// "x-lintas-secret" with it. A record is keyed by its e-mail address, and
// knowing an address must not be enough to read or overwrite its record:
// the service issues the code with the first upload of an address (the
// reply's "x-lintas-secret" header; never the body, which the game logs)
// and refuses any later request that does not carry it (403). The game
// keeps the code in the save store and shows it, so the player can type it
// into a new install.
//
// A retrieval ends in one of the eCloudReply kinds, each with a message
// fit for the try-again panel, so that the page always leaves its busy
// state: a record, "Data not found", a refusal, a failure on the way, or a
// reply that is neither "Data not found" nor a record.
//
// The endpoints are configuration (cloud.upload_url, cloud.download_url,
// cloud.test_url); the defaults reach the reference server on this
// machine. The code travels in every request, so an endpoint must be https
// unless it is on the loopback address.

#include "engine/net/HttpOperation.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResult.h"
#include "game/Essentials/CloudData.h"
#include "game/Essentials/GameData.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CloudEndpoints {
    std::string uploadUrl;
    std::string downloadUrl;
    std::string testUrl;

    static CloudEndpoints FromConfig();
};

enum class eCloudReply {
    Record,   // the player's record, read and checked
    NotFound, // the service has no record for the address
    Refused,  // the record exists and the request lacked its code, or carried another
    Failed,   // no reply, or an HTTP error
    Invalid,  // a reply that is neither "Data not found" nor a readable record
};

struct CloudRetrieval {
    eCloudReply kind = eCloudReply::Failed;
    CloudData cloud;     // Record only
    GameData record;     // Record only: cloud.player_data, read
    std::string message; // all but Record: what to tell the player (English)
};

struct CloudUpload {
    bool stored = false;
    bool refused = false;
    std::string body;                      // the service's reply, for the log
    std::optional<std::string> issuedCode; // canonical, when the service issued one
    std::string message;                   // when not stored
};

class CloudSave {
public:
    static constexpr const char* SECRET_HEADER = "x-lintas-secret";
    static constexpr const char* NOT_FOUND = "Data not found";
    // Replies are small; anything larger is not the cloud talking.
    static constexpr std::size_t MAX_REPLY_BYTES = std::size_t{256} * 1024;

    // Why an endpoint may not carry the code, or empty when it may.
    static std::string CheckEndpoint(std::string_view url);

    // The requests as they go on the wire; `code` empty sends none.
    static std::vector<engine::HttpHeader> Headers(std::string_view code);
    static engine::HttpRequest UploadRequest(const std::string& url, std::string_view email,
                                             const GameData& data, std::string_view code);
    static engine::HttpRequest RetrieveRequest(const std::string& url, std::string_view email,
                                               std::string_view code);
    // The debug request: a GET of the test endpoint.
    static engine::HttpRequest TestRequest(const std::string& url);

    static CloudUpload ReadUpload(const engine::HttpResult& result);
    static CloudRetrieval ReadRetrieval(const engine::HttpResult& result);

    // The same through the engine's network, the configured endpoints and
    // the code in the save store. An endpoint that may not carry the code
    // gives an operation that has failed already, saying so.
    static std::shared_ptr<engine::HttpOperation> Upload(std::string_view email, const GameData& data);
    static std::shared_ptr<engine::HttpOperation> Retrieve(std::string_view email);
    // ReadUpload, keeping a code the service issued.
    static CloudUpload FinishUpload(const engine::HttpResult& result);

    // The code in the save store (canonical), or empty.
    static std::string StoredCode();
    // In groups of five for the player to write down, or empty.
    static std::string RecoveryCodeShown();
    // Keeps what the player typed as the code; false (nothing kept) when
    // it is not a code.
    static bool EnterRecoveryCode(std::string_view typed);
};
