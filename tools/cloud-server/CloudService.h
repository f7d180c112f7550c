#pragma once
// The cloud save protocol, apart from HTTP so that it can be tested and
// reasoned about alone. Upload stores a player's record; Retrieve answers
// it as a CloudData reply, or "Data not found". The first upload of an
// address creates its record and issues its recovery code (returned for
// the "x-lintas-secret" reply header, never in the body); every later
// upload or retrieval of that address must carry the code, or is refused
// with 403. An upload's data must read as a record; it is kept as sent, so
// keys a newer game adds survive an older server.

#include "tools/cloud-server/RecordStore.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace cloud {

struct ServiceReply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    std::string issuedCode; // for the reply header; empty when none was issued
};

class CloudService {
public:
    static constexpr std::size_t MAX_EMAIL_BYTES = 320;
    static constexpr std::size_t MAX_DATA_BYTES = std::size_t{64} * 1024;

    static constexpr const char* SAVED = "Data saved";
    static constexpr const char* NOT_FOUND = "Data not found";
    static constexpr const char* CODE_REQUIRED = "Recovery code required";
    static constexpr const char* CODE_WRONG = "Recovery code does not match";

    // `clock` gives the "last_update" text of a record stored now.
    explicit CloudService(RecordStore& store, std::function<std::string()> clock = UtcNow);

    ServiceReply Upload(std::string_view email, const std::optional<std::string>& data,
                        const std::optional<std::string>& code);
    ServiceReply Retrieve(std::string_view email, const std::optional<std::string>& code);

    // "2026-12-24 08:00:00 UTC"
    static std::string UtcNow();

private:
    RecordStore& store_;
    std::function<std::string()> clock_;
};

} // namespace cloud
