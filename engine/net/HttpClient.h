#pragma once
// Asynchronous HTTP over libcurl. Send() hands a request to a worker thread
// that runs every transfer at once (curl's multi interface) and returns an
// operation at once; Poll(), called on the main thread (NetSystem does it
// at the start of every frame), completes the operations whose replies are
// in, so completion callbacks and waiting routines run on the main thread
// like the rest of the game.
//
// Certificates are always checked (against the system's CA store, or
// caFile: a phone ships its own); redirects are not followed; only http
// and https are spoken. Each request's HttpLimits bound its time and the
// reply's size. A header value holding a line break is refused rather than
// sent. The client logs nothing: the callers know what may be shown.
//
// Destroying the client cancels what is still in flight: those operations
// complete as eHttpOutcome::Cancelled on the destroying thread.

#include "engine/net/HttpOperation.h"
#include "engine/net/HttpRequest.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>

namespace engine {

struct HttpClientConfig {
    // Certificates of the authorities to trust; empty: the system's store.
    std::filesystem::path caFile;

    // From the configuration file: net.ca_file.
    static HttpClientConfig FromConfig();
};

class HttpClient {
public:
    explicit HttpClient(HttpClientConfig config = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    std::shared_ptr<HttpOperation> Send(HttpRequest request);

    // Completes, on the calling thread, every operation whose transfer has
    // ended; returns how many.
    std::size_t Poll();
    // Blocks until a transfer has ended (or the time is up); for tools and
    // tests that have no frame loop. Poll() then completes it.
    bool WaitForReplies(std::chrono::milliseconds timeout);
    // Sent and not yet completed by Poll().
    std::size_t Pending() const;

private:
    struct Worker;
    std::unique_ptr<Worker> worker_;
};

} // namespace engine
