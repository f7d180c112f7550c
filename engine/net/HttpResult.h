#pragma once
// How a request ended, as the main thread reads it once its operation is
// done.

#include "engine/net/HttpRequest.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class eHttpOutcome {
    Ok,           // a reply with a 2xx status
    HttpError,    // a reply with another status; its body is kept
    NetworkError, // no reply: no connection, a timeout, a certificate refused, a malformed URL
    TooLarge,     // the reply passed HttpLimits::maxResponseBytes
    Cancelled,    // the client went away first
};

struct HttpResult {
    eHttpOutcome outcome = eHttpOutcome::NetworkError;
    long status = 0; // the HTTP status, 0 without a reply
    std::string body;
    std::vector<HttpHeader> headers; // of the reply, names in lower case
    // Empty on success; else what went wrong, fit to show a player
    // ("HTTP 404", "Couldn't connect to server").
    std::string error;

    bool Succeeded() const { return outcome == eHttpOutcome::Ok; }
    // The first reply header of that name (any case).
    std::optional<std::string_view> Header(std::string_view name) const;
};

} // namespace engine
