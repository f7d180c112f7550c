#pragma once
// An HTTP server on 127.0.0.1 for the client's tests, on a port the system
// picks, serving from its own thread. Handlers are cpp-httplib's; a test
// sets them before Start().

#include <httplib.h>
#include <sys/socket.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace nettest {

template <class Server = httplib::Server> class LoopbackServer {
public:
    template <class... Args> explicit LoopbackServer(Args&&... args) : server(std::forward<Args>(args)...) {}
    ~LoopbackServer() { Stop(); }

    void Start() {
        // cpp-httplib listens with a backlog of 5: a crowd of connections
        // arriving at once would wait on the kernel's retries (a second or
        // more each on a loaded machine), so give the socket a real one.
        int listening = -1;
        server.set_socket_options([&listening](int socket) {
            httplib::default_socket_options(socket);
            listening = socket;
        });
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        if (listening >= 0) ::listen(listening, SOMAXCONN);
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Stop() {
        if (!thread.joinable()) return;
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const {
        return std::string(std::is_same_v<Server, httplib::Server> ? "http" : "https") +
               "://127.0.0.1:" + std::to_string(port) + path;
    }

    Server server;
    int port = 0;

private:
    std::thread thread;
};

} // namespace nettest
