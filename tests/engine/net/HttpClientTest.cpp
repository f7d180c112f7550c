// The HTTP client against a real server on the loopback address: what goes
// out on the wire, how every kind of failure comes back, the limits that
// keep a bad server from hanging the game or filling its memory, and that
// completion happens only where the game polls.

#include "engine/net/HttpClient.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/engine/net/NetTestKit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace {

using engine::eHttpOutcome;
using engine::HttpRequest;
using nettest::Fetch;

// The server is declared first, so the client is destroyed before it and its transfers end while
// the server is still there.
class HttpClientTest : public ::testing::Test {
protected:
    nettest::LoopbackServer<> http;
    engine::HttpClient client;
};

TEST_F(HttpClientTest, AFormPostArrivesWholeWithItsHeadersInOrder) {
    httplib::Request seen;
    http.server.Post("/upload", [&](const httplib::Request& request, httplib::Response& response) {
        // Copied out so that the checks run on the test's thread once the reply is in; the request
        // itself is gone when the handler returns.
        seen = request;
        response.set_content("stored", "text/plain");
    });
    // Routes are set before the start, so no server thread looks them up while the table is still
    // being filled.
    http.Start();

    // Quotes, braces and commas all need escaping in a form, so a data field that comes back equal
    // shows that encoding worked both ways.
    const std::string data = R"({"player_money":10000,"player_liveries":[1,0]})";
    const auto result =
        Fetch(client,
              HttpRequest::PostForm(http.Url("/upload"), {{"email", "budi+bus@example.org"}, {"data", data}},
                                    {{"accept", "*/*"}, {"user-agent", "runscope/0.1"}}));
    ASSERT_EQ(result.outcome, eHttpOutcome::Ok) << result.error;
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, "stored");
    EXPECT_TRUE(result.error.empty());

    EXPECT_EQ(seen.get_param_value("email"), "budi+bus@example.org");
    EXPECT_EQ(seen.get_param_value("data"), data);
    // Checks the start of the raw body: fields in the order given, with + sent as %2B, since a
    // bare + in a form is read back as a space.
    EXPECT_EQ(seen.body.rfind("email=budi%2Bbus%40example.org&data=", 0), 0u) << seen.body;
    EXPECT_EQ(seen.get_header_value("Content-Type"), "application/x-www-form-urlencoded");
    // The body is sent with its exact length, not in chunks, and without an Expect header that
    // would make the client wait for the server's go-ahead.
    EXPECT_EQ(seen.get_header_value("Content-Length"), std::to_string(seen.body.size()));
    EXPECT_FALSE(seen.has_header("Transfer-Encoding"));
    EXPECT_FALSE(seen.has_header("Expect"));
    EXPECT_EQ(seen.get_header_value("accept"), "*/*");
    EXPECT_EQ(seen.get_header_value("user-agent"), "runscope/0.1");
}

TEST_F(HttpClientTest, ALargeFormGoesOutWithoutWaitingForAContinue) {
    std::size_t received = 0;
    http.server.Post("/upload", [&](const httplib::Request& request, httplib::Response& response) {
        received = request.get_param_value("data").size();
        response.set_content("ok", "text/plain");
    });
    http.Start();
    // cpp-httplib takes forms up to 8 KiB; curl would ask for a continue past 1 KiB.
    const std::string data(8000, 'x');
    const auto result = Fetch(client, HttpRequest::PostForm(http.Url("/upload"), {{"data", data}}));
    ASSERT_EQ(result.outcome, eHttpOutcome::Ok) << result.error;
    EXPECT_EQ(received, data.size());
}

TEST_F(HttpClientTest, AGetCarriesItsHeadersAndReadsReplyHeaders) {
    http.server.Get("/test", [](const httplib::Request& request, httplib::Response& response) {
        response.set_header("X-Lintas-Secret", "issued");
        response.set_content("hello " + request.get_header_value("Accept"), "text/plain");
    });
    http.Start();
    const auto result = Fetch(client, HttpRequest::Get(http.Url("/test"), {{"Accept", "*/*"}}));
    ASSERT_EQ(result.outcome, eHttpOutcome::Ok) << result.error;
    EXPECT_EQ(result.body, "hello */*");
    // Reply headers are found whatever the case of the name, and a missing one gives an empty
    // optional, not an empty string.
    ASSERT_TRUE(result.Header("x-lintas-secret"));
    EXPECT_EQ(*result.Header("X-LINTAS-SECRET"), "issued");
    EXPECT_FALSE(result.Header("x-missing"));
}

TEST_F(HttpClientTest, ACompressedReplyIsDecodedWhenAskedFor) {
    const std::string text(50000, 'a');
    std::string acceptEncoding;
    http.server.Get("/big", [&](const httplib::Request& request, httplib::Response& response) {
        acceptEncoding = request.get_header_value("Accept-Encoding");
        response.set_content(text, "text/plain"); // cpp-httplib compresses for a client that accepts it
    });
    http.Start();
    const auto result =
        Fetch(client, HttpRequest::Get(http.Url("/big"), {{"accept-encoding", "gzip, deflate"}}));
    ASSERT_EQ(result.outcome, eHttpOutcome::Ok) << result.error;
    EXPECT_EQ(acceptEncoding, "gzip, deflate");
    // The header still says gzip although the body is already decoded, so callers must not inflate
    // it again.
    EXPECT_EQ(result.Header("content-encoding").value_or(""), "gzip");
    EXPECT_EQ(result.body, text);
}

// Every way a request can fail, and what the caller reads.
TEST_F(HttpClientTest, EachFailureEndsWithItsOutcomeAndAMessage) {
    http.server.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
        response.status = 404;
        response.set_content("no such page", "text/plain");
    });
    http.server.Get("/moved", [](const httplib::Request&, httplib::Response& response) {
        // Nobody listens on port 1. A client that followed this would end in a network error, so
        // getting the 302 back shows that it did not.
        response.set_redirect("http://127.0.0.1:1/elsewhere");
    });
    http.server.Get("/announced", [](const httplib::Request&, httplib::Response& response) {
        // The length goes out ahead of the body, and 4096 is over the limit of 2048 set below, so
        // the reply can be refused before it is read.
        response.set_content(std::string(4096, 'x'), "text/plain");
    });
    http.server.Get("/stream", [](const httplib::Request&, httplib::Response& response) {
        // No length announced: the limit must hold while reading.
        response.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
            const std::string chunk(1024, 'y');
            // Eight chunks make 8192 bytes, so the limit of 2048 is passed in the third. A failed
            // write means the client has hung up, and returning false ends the reply.
            for (int i = 0; i < 8; ++i)
                if (!sink.write(chunk.data(), chunk.size())) return false;
            sink.done();
            return true;
        });
    });
    http.server.Get("/bomb", [](const httplib::Request&, httplib::Response& response) {
        // Small on the wire, far over the limit once inflated.
        response.set_content(std::string(2'000'000, '\0'), "application/octet-stream");
    });
    http.server.Get("/slow", [](const httplib::Request&, httplib::Response& response) {
        // Five times the 300 ms the impatient request allows.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        response.set_content("late", "text/plain");
    });
    http.Start();

    struct Case {
        const char* name;
        HttpRequest request;
        eHttpOutcome outcome;
        // 0 wherever the outcome is not an HTTP error, even if the server did answer, as with a
        // reply that is too large.
        long status;
        // Only a part is compared, since the rest of the wording may differ between systems;
        // \"onnect\" leaves out the first letter so that its case does not matter.
        const char* error; // a part of the message
    };
    // Takes the request by value, so the limit is set on a copy and the other cases keep their
    // defaults.
    const auto limited = [](HttpRequest request) {
        request.limits.maxResponseBytes = 2048;
        return request;
    };
    const auto impatient = [](HttpRequest request) {
        request.limits.totalTimeout = std::chrono::milliseconds(300);
        return request;
    };
    // The line break inside the value would end this header and start a second one; such a request
    // has to fail, not go out with the extra header.
    HttpRequest badHeader = HttpRequest::Get(http.Url("/missing"), {{"x-note", "a\r\nx-injected: 1"}});
    const Case cases[] = {
        {"an HTTP error keeps its status", HttpRequest::Get(http.Url("/missing")), eHttpOutcome::HttpError,
         404, "HTTP 404 Not Found"},
        {"a redirect is not followed", HttpRequest::Get(http.Url("/moved")), eHttpOutcome::HttpError, 302,
         "HTTP 302"},
        {"nobody listening", HttpRequest::Get("http://127.0.0.1:1/"), eHttpOutcome::NetworkError, 0,
         "onnect"},
        {"a reply announced too large", limited(HttpRequest::Get(http.Url("/announced"))),
         eHttpOutcome::TooLarge, 0, "larger than 2048 bytes"},
        {"a reply that grows too large", limited(HttpRequest::Get(http.Url("/stream"))),
         eHttpOutcome::TooLarge, 0, "larger than 2048 bytes"},
        {"a reply that inflates too large",
         limited(HttpRequest::Get(http.Url("/bomb"), {{"accept-encoding", "gzip, deflate"}})),
         eHttpOutcome::TooLarge, 0, "larger than"},
        {"a server too slow", impatient(HttpRequest::Get(http.Url("/slow"))), eHttpOutcome::NetworkError, 0,
         "timed out"},
        {"a header that would split into two", badHeader, eHttpOutcome::NetworkError, 0,
         "header is malformed"},
        {"a scheme other than http", HttpRequest::Get("file:///etc/passwd"), eHttpOutcome::NetworkError, 0,
         ""},
        {"no address at all", HttpRequest::Get(""), eHttpOutcome::NetworkError, 0, ""},
    };
    // One client runs all the cases in turn, so a failure must also leave it fit for the next
    // request.
    for (const Case& c : cases) {
        const auto result = Fetch(client, c.request);
        EXPECT_EQ(result.outcome, c.outcome) << c.name << ": " << result.error;
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_FALSE(result.error.empty()) << c.name;
        EXPECT_NE(result.error.find(c.error), std::string::npos) << c.name << ": " << result.error;
        // Only an HTTP error carries a body. A reply that broke off or grew too large must not
        // hand over the part already read.
        if (c.outcome != eHttpOutcome::HttpError) {
            EXPECT_TRUE(result.body.empty()) << c.name;
        }
    }
}

// The body of an error reply often tells what to do next, so it has to reach the caller along with
// the failure.
TEST_F(HttpClientTest, AnHttpErrorKeepsItsBody) {
    http.server.Post("/retrieve", [](const httplib::Request&, httplib::Response& response) {
        response.status = 403;
        response.set_content("Recovery code required", "text/plain");
    });
    http.Start();
    const auto result = Fetch(client, HttpRequest::PostForm(http.Url("/retrieve"), {{"email", "a@b.c"}}));
    EXPECT_EQ(result.outcome, eHttpOutcome::HttpError);
    EXPECT_EQ(result.body, "Recovery code required");
}

TEST_F(HttpClientTest, ATransferThatStallsEnds) {
    // The handler uses these three from a server thread, through references, so they have to
    // outlive it.
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    http.server.Get("/dribble", [&](const httplib::Request&, httplib::Response& response) {
        response.set_chunked_content_provider("text/plain", [&](std::size_t, httplib::DataSink& sink) {
            // One byte and then silence: the transfer has begun, so only the speed limit can catch
            // it quickly.
            sink.write("x", 1);
            std::unique_lock lock(mutex);
            // The 20 seconds are an upper bound, so that a test that goes wrong still ends.
            released.wait_for(lock, std::chrono::seconds(20), [&] { return release; });
            sink.done();
            return true;
        });
    });
    http.Start();
    HttpRequest request = HttpRequest::Get(http.Url("/dribble"));
    // Less than 100 bytes a second for one second ends the transfer; a single byte is far below
    // that.
    request.limits.lowSpeedBytesPerSecond = 100;
    request.limits.lowSpeedTime = std::chrono::seconds(1);
    const auto result = Fetch(client, request);
    {
        std::lock_guard lock(mutex);
        // Set under the lock, or the handler could check the flag, miss the wake-up and wait out
        // its 20 seconds.
        release = true;
    }
    released.notify_all();
    // The handler wakes on this test's mutex: the server must be done with
    // it before the test's locals go, and the fixture's server goes after them.
    http.Stop();
    EXPECT_EQ(result.outcome, eHttpOutcome::NetworkError);
    EXPECT_NE(result.error.find("too slow"), std::string::npos) << result.error;
}

TEST_F(HttpClientTest, RepliesCompleteOnlyWherePolled) {
    http.server.Get("/hello", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("hi", "text/plain");
    });
    http.Start();
    // Send returns at once. The operation counts as pending until a poll completes it, even after
    // its reply has arrived.
    auto operation = client.Send(HttpRequest::Get(http.Url("/hello")));
    std::thread::id completedOn;
    // Records the thread the callback runs on: game code called from a network thread would need
    // locks it does not have.
    operation->OnCompleted([&] { completedOn = std::this_thread::get_id(); });
    EXPECT_EQ(client.Pending(), 1u);
    // Waits for the reply to arrive without completing anything, so the check below really sees a
    // finished transfer that has not been polled.
    ASSERT_TRUE(client.WaitForReplies(std::chrono::seconds(30)));
    EXPECT_FALSE(operation->IsDone()) << "a reply must wait for the poll";
    // Returns how many operations it completed, and runs their callbacks before it returns.
    EXPECT_EQ(client.Poll(), 1u);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(completedOn, std::this_thread::get_id());
    EXPECT_EQ(operation->Result().body, "hi");
    EXPECT_EQ(client.Pending(), 0u);
}

TEST_F(HttpClientTest, ManyRequestsAtOnceEachGetTheirOwnReply) {
    // Fewer server threads than requests: each connection serves one and closes.
    http.server.new_task_queue = [] { return new httplib::ThreadPool(8); };
    // A connection kept open would hold on to its thread while idle, and with 8 threads for 64
    // requests the others would have to wait for it.
    http.server.set_keep_alive_max_count(1);
    http.server.Get("/echo", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(request.get_param_value("n"), "text/plain");
    });
    http.Start();
    std::vector<std::shared_ptr<engine::HttpOperation>> operations;
    // All 64 are sent before the first is awaited, so they are in flight together.
    for (int i = 0; i < 64; ++i)
        operations.push_back(client.Send(HttpRequest::Get(http.Url("/echo?n=" + std::to_string(i)))));
    // Awaited in the order sent, whatever order they finish in; the number in each body shows that
    // no reply went to another request.
    for (int i = 0; i < 64; ++i) {
        const auto& result = nettest::Await(client, operations[static_cast<std::size_t>(i)]);
        EXPECT_EQ(result.body, std::to_string(i)) << result.error;
    }
}

// Does without the fixture, because the client has to be destroyed in the middle of the test.
TEST(HttpClientLifetime, GoingAwayCancelsWhatIsInFlight) {
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    // Written on a server thread and read on this one, so it must be atomic.
    std::atomic<bool> arrived{false};
    // Declared after the mutex, the condition and the flags its handler uses, so it is destroyed
    // before them.
    nettest::LoopbackServer<> http;
    http.server.Get("/hold", [&](const httplib::Request&, httplib::Response& response) {
        arrived = true;
        std::unique_lock lock(mutex);
        released.wait_for(lock, std::chrono::seconds(20), [&] { return release; });
        response.set_content("too late", "text/plain");
    });
    http.Start();
    // Shared and held outside the inner block, so the result can still be read once the client is
    // gone.
    std::shared_ptr<engine::HttpOperation> operation;
    bool called = false;
    {
        engine::HttpClient client;
        operation = client.Send(HttpRequest::Get(http.Url("/hold")));
        operation->OnCompleted([&] { called = true; });
        // Waits until the server has the request. Without this the client might go before anything
        // was sent, and the test would not cover a transfer under way.
        while (!arrived)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    {
        std::lock_guard lock(mutex);
        // Lets the handler go at once; otherwise the server's thread would sit in its wait for up
        // to 20 seconds.
        release = true;
    }
    released.notify_all();
    // Nobody polled: the client's destruction alone completed the operation and ran its callback,
    // so no caller is left waiting for a reply that cannot come.
    ASSERT_TRUE(operation->IsDone());
    EXPECT_TRUE(called);
    EXPECT_EQ(operation->Result().outcome, eHttpOutcome::Cancelled);
}

} // namespace
