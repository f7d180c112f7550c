/*
 * Runs HTTP requests on one worker thread through curl's multi interface and hands the results
 * back on whichever thread polls. Send wraps a request in a Transfer and queues it; the worker
 * prepares and drives it, turns curl's outcome into an HttpResult and parks that in a finished
 * list. An operation is finished only when Poll, or the client's destructor, empties that list.
 * One mutex guards both lists and the stop flag, while the curl handles belong to the worker as
 * long as it runs, apart from the wakeup calls that rouse it.
 */
#include "engine/net/HttpClient.h"

#include "engine/core/Config.h"
#include "engine/net/FormEncoding.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Reply headers kept, in bytes: a server cannot fill memory through them.
constexpr std::size_t MAX_HEADER_BYTES = std::size_t{64} * 1024;
// How long the worker sleeps in curl when nothing wakes it.
constexpr int IDLE_POLL_MS = 1000;

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// One request while the worker owns it.
struct Transfer {
    std::shared_ptr<HttpOperation> operation;
    HttpRequest request;
    // curl keeps only a pointer to the POST body, so the string has to live as long as the easy
    // handle.
    std::string formBody;
    curl_slist* headerList = nullptr;
    CURL* easy = nullptr;
    HttpResult result;
    std::size_t headerBytes = 0;
    bool overLimit = false;
    std::string statusLine; // "404 Not Found", from the last status line seen
    char errorText[CURL_ERROR_SIZE] = {};

    // The easy handle goes first because it still refers to the header list. It must have left the
    // multi handle by then, which Run sees to before it delivers or cancels.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headerList) curl_slist_free_all(headerList);
    }
};

// curl calls this for each piece of the body after any content decoding, so the limit counts
// decoded bytes and also holds for replies that announce no size. A total equal to the limit
// passes: with a limit of 100 and 90 bytes held, 10 more are kept and 11 end the transfer.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer.result.body.size() + bytes > transfer.request.limits.maxResponseBytes) {
        transfer.overLimit = true;
        return 0; // ends the transfer with CURLE_WRITE_ERROR
    }
    transfer.result.body.append(data, bytes);
    return bytes;
}

// curl passes one complete header line per call. The byte count runs across all header blocks of a
// transfer; a new status line does not reset it. "Content-Type: text/html" is stored as name
// "content-type" with value "text/html".
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    transfer.headerBytes += bytes;
    if (transfer.headerBytes > MAX_HEADER_BYTES) {
        transfer.overLimit = true;
        return 0;
    }
    std::string_view line(data, bytes);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    if (line.rfind("HTTP/", 0) == 0) {
        // A new status line (after a 100 Continue): the headers start over.
        transfer.result.headers.clear();
        // "HTTP/1.1 404 Not Found" leaves "404 Not Found", which Conclude puts in its error text.
        const auto space = line.find(' ');
        transfer.statusLine =
            space == std::string_view::npos ? std::string() : std::string(line.substr(space + 1));
        return bytes;
    }
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return bytes;
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
        value.remove_prefix(1);
    transfer.result.headers.push_back({Lower(line.substr(0, colon)), std::string(value)});
    return bytes;
}

// Sets up the easy handle; false (with the result filled) when the request
// cannot be sent as given.
bool Prepare(Transfer& transfer, const HttpClientConfig& config) {
    const HttpRequest& request = transfer.request;
    // After a refusal Run delivers the result at once and never adds the handle to the multi; what
    // was already created is freed with the Transfer.
    const auto refuse = [&transfer](std::string why) {
        transfer.result.outcome = eHttpOutcome::NetworkError;
        transfer.result.error = std::move(why);
        return false;
    };
    if (HasLineBreak(request.url)) return refuse("the address holds a line break");
    transfer.easy = curl_easy_init();
    if (!transfer.easy) return refuse("the network library could not start a transfer");
    CURL* easy = transfer.easy;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for its timeouts, which do not mix with a process of several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Redirects are not followed: a 302 comes back as it is, and Conclude reports it as HttpError.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!config.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, config.caFile.c_str());
    const HttpLimits& limits = request.limits;
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits.lowSpeedTime.count()));
    // Refuses a reply that announces its size as too large before reading it.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxResponseBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);
    // Run finds the Transfer of a finished handle through this pointer. The Transfer must stay at
    // one address, which holding it by unique_ptr ensures even when the vector around it grows.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);

    for (const HttpHeader& header : request.headers) {
        if (header.name.empty() || HasLineBreak(header.name) || HasLineBreak(header.value) ||
            header.name.find(':') != std::string::npos)
            return refuse("a request header is malformed");
        if (SameName(header.name, "accept-encoding")) {
            // Through curl, so that it also decodes what it asked for.
            curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, header.value.c_str());
            continue;
        }
        const std::string line = header.name + ": " + header.value;
        transfer.headerList = curl_slist_append(transfer.headerList, line.c_str());
    }
    if (request.method == eHttpMethod::Post) {
        transfer.formBody = FormEncoding::Encode(request.form);
        // The whole body with its length: no chunks, and no wait for a
        // "100 Continue" that some servers never send.
        transfer.headerList = curl_slist_append(transfer.headerList, "Expect:");
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(transfer.formBody.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.formBody.c_str());
    }
    if (transfer.headerList) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headerList);
    return true;
}

// CURLE_OK means only that the reply arrived in full; the status decides the outcome. 204 gives
// Ok, while 404 gives HttpError with the body and headers kept for the caller.
void Conclude(Transfer& transfer, CURLcode code) {
    HttpResult& result = transfer.result;
    if (code == CURLE_OK) {
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &result.status);
        if (result.status >= 200 && result.status < 300) {
            result.outcome = eHttpOutcome::Ok;
        } else {
            result.outcome = eHttpOutcome::HttpError;
            result.error =
                "HTTP " + (transfer.statusLine.empty() ? std::to_string(result.status) : transfer.statusLine);
        }
        return;
    }
    result.body.clear();
    result.headers.clear();
    // A stop asked for by a callback arrives here as a write error, so overLimit is what tells it
    // from a network failure.
    if (transfer.overLimit || code == CURLE_FILESIZE_EXCEEDED) {
        result.outcome = eHttpOutcome::TooLarge;
        result.error =
            "the reply is larger than " + std::to_string(transfer.request.limits.maxResponseBytes) + " bytes";
        return;
    }
    result.outcome = eHttpOutcome::NetworkError;
    result.error = transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(code);
}

} // namespace

HttpClientConfig HttpClientConfig::FromConfig() {
    HttpClientConfig config;
    config.caFile = Config::GetString("net.ca_file", "");
    return config;
}

struct HttpClient::Worker {
    explicit Worker(HttpClientConfig settings) : config(std::move(settings)) {
        InitCurlOnce();
        multi = curl_multi_init();
        thread = std::thread([this] { Run(); });
    }

    ~Worker() {
        Stop();
        curl_multi_cleanup(multi);
    }

    // Ends the thread, which cancels what is still in flight.
    void Stop() {
        if (!thread.joinable()) return;
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        curl_multi_wakeup(multi);
        thread.join();
    }

    void Submit(std::unique_ptr<Transfer> transfer) {
        {
            std::lock_guard lock(mutex);
            incoming.push_back(std::move(transfer));
        }
        // A wakeup sent while the worker is outside curl_multi_poll makes its next poll return at
        // once, so a transfer queued just after the swap in Run does not wait out the idle time.
        curl_multi_wakeup(multi);
    }

    void Run() {
        std::vector<std::unique_ptr<Transfer>> running;
        for (;;) {
            std::deque<std::unique_ptr<Transfer>> fresh;
            {
                std::lock_guard lock(mutex);
                if (stopping) break;
                fresh.swap(incoming);
            }
            for (auto& transfer : fresh) {
                if (!Prepare(*transfer, config)) {
                    Deliver(std::move(transfer));
                    continue;
                }
                curl_multi_add_handle(multi, transfer->easy);
                running.push_back(std::move(transfer));
            }
            int active = 0;
            curl_multi_perform(multi, &active);
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
                if (message->msg != CURLMSG_DONE) continue;
                Transfer* done = nullptr;
                curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &done);
                // The message is no longer valid once its handle is removed, so the code is copied
                // first. The removal must also come before Deliver, which gives up the Transfer
                // and with it the easy handle.
                const CURLcode code = message->data.result;
                curl_multi_remove_handle(multi, message->easy_handle);
                Conclude(*done, code);
                const auto it = std::find_if(running.begin(), running.end(),
                                             [done](const auto& transfer) { return transfer.get() == done; });
                Deliver(std::move(*it));
                running.erase(it);
            }
            curl_multi_poll(multi, nullptr, 0, IDLE_POLL_MS, nullptr);
        }
        // Stopping: what was not finished is cancelled.
        for (auto& transfer : running) {
            curl_multi_remove_handle(multi, transfer->easy);
            Cancel(std::move(transfer));
        }
        // The lock is held over the whole queue, and one thread cannot lock a std::mutex twice, so
        // Cancel is told not to lock.
        std::lock_guard lock(mutex);
        for (auto& transfer : incoming)
            Cancel(std::move(transfer), false);
        incoming.clear();
    }

    void Cancel(std::unique_ptr<Transfer> transfer, bool lock = true) {
        transfer->result = HttpResult{};
        transfer->result.outcome = eHttpOutcome::Cancelled;
        transfer->result.error = "cancelled";
        Deliver(std::move(transfer), lock);
    }

    // Only the operation and the result move on; the rest of the Transfer is freed on the worker
    // thread. Pass false for lock only when the caller already holds the mutex.
    void Deliver(std::unique_ptr<Transfer> transfer, bool lock = true) {
        std::unique_lock guard(mutex, std::defer_lock);
        if (lock) guard.lock();
        finished.emplace_back(std::move(transfer->operation), std::move(transfer->result));
        replies.notify_all();
    }

    // The list is swapped out under the lock and Finish runs after its release, so the worker can
    // go on delivering, and a Send made from within Finish would not block on this mutex.
    std::size_t Complete() {
        std::vector<std::pair<std::shared_ptr<HttpOperation>, HttpResult>> ready;
        {
            std::lock_guard lock(mutex);
            ready.swap(finished);
        }
        for (auto& [operation, result] : ready) {
            --pending;
            operation->Finish(std::move(result));
        }
        return ready.size();
    }

    HttpClientConfig config;
    CURLM* multi = nullptr;
    std::mutex mutex;
    std::condition_variable replies;
    bool stopping = false;
    std::deque<std::unique_ptr<Transfer>> incoming;
    std::vector<std::pair<std::shared_ptr<HttpOperation>, HttpResult>> finished;
    // Counts requests from Send until Complete picks up their result, so finished but unpolled
    // ones are included.
    std::atomic<std::size_t> pending{0};
    std::thread thread;
};

HttpClient::HttpClient(HttpClientConfig config) : worker_(std::make_unique<Worker>(std::move(config))) {}

HttpClient::~HttpClient() {
    // Stopping first turns everything unfinished into a cancelled result, which Complete then
    // hands out on the destroying thread.
    worker_->Stop();
    worker_->Complete();
}

std::shared_ptr<HttpOperation> HttpClient::Send(HttpRequest request) {
    auto operation = std::make_shared<HttpOperation>();
    auto transfer = std::make_unique<Transfer>();
    transfer->operation = operation;
    transfer->request = std::move(request);
    // Counted before it is queued: the worker may finish quickly, and a Poll on another thread
    // would then take the unsigned count below zero.
    ++worker_->pending;
    worker_->Submit(std::move(transfer));
    return operation;
}

std::size_t HttpClient::Poll() {
    return worker_->Complete();
}

bool HttpClient::WaitForReplies(std::chrono::milliseconds timeout) {
    // Waits without handing anything over, so Poll must still follow. True at once when results
    // are already waiting, false when the timeout passes with none.
    std::unique_lock lock(worker_->mutex);
    return worker_->replies.wait_for(lock, timeout, [this] { return !worker_->finished.empty(); });
}

std::size_t HttpClient::Pending() const {
    return worker_->pending;
}

} // namespace engine
