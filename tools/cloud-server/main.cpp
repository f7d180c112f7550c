// lintas-cloud-server: the reference server of the game's cloud save.
//
//   lintas-cloud-server [--host 127.0.0.1] [--port 8787] [--db FILE | --postgres CONNINFO]
//                       [--threads N] [--pool N] [--cert FILE --key FILE] [--quiet]
//
// Records live in a SQLite file (--db, default cloud-records.db) or, given
// a libpq connection string (--postgres, or LINTAS_CLOUD_POSTGRES), in
// PostgreSQL, where several servers behind one address share them. --port 0
// takes a free port. The first line on standard output says where it
// listens. SIGINT or SIGTERM stops it after the requests in hand. It logs
// one line per request (method, path, status, milliseconds) unless --quiet,
// and never an address, a code or a record.

#include "engine/core/Redaction.h"
#include "tools/cloud-server/CloudService.h"
#include "tools/cloud-server/PostgresRecordStore.h"
#include "tools/cloud-server/SqliteRecordStore.h"

#include <httplib.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <pthread.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr const char* CODE_HEADER = "x-lintas-secret";

struct Options {
    std::string host = "127.0.0.1";
    int port = 8787;
    std::string db = "cloud-records.db";
    std::string postgres;
    int threads = 256;
    int pool = 16;
    std::string cert;
    std::string key;
    bool quiet = false;
};

int Usage(const char* problem) {
    std::fprintf(stderr,
                 "lintas-cloud-server: %s\n"
                 "usage: lintas-cloud-server [--host H] [--port P] [--db FILE | --postgres CONNINFO]\n"
                 "                           [--threads N] [--pool N] [--cert FILE --key FILE] [--quiet]\n",
                 problem);
    return 2;
}

std::optional<int> Number(const char* text, int min, int max) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!*text || *end || value < min || value > max) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<std::string> Field(const httplib::Request& request, const char* name) {
    if (!request.has_param(name)) return std::nullopt;
    return request.get_param_value(name);
}

std::optional<std::string> Code(const httplib::Request& request) {
    if (!request.has_header(CODE_HEADER)) return std::nullopt;
    return request.get_header_value(CODE_HEADER);
}

void Answer(httplib::Response& response, const cloud::ServiceReply& reply) {
    response.status = reply.status;
    if (!reply.issuedCode.empty()) response.set_header(CODE_HEADER, reply.issuedCode);
    response.set_content(reply.body, reply.contentType.c_str());
}

// Runs a protocol step; a failing store is a 500, logged without details
// that could name a player.
template <class Step> void Serve(httplib::Response& response, Step step) {
    try {
        Answer(response, step());
    } catch (const std::exception& error) {
        std::cerr << "lintas-cloud-server: " << engine::Redaction::Apply(error.what()) << std::endl;
        response.status = 500;
        response.set_content("Record store unavailable", "text/plain");
    }
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (const char* env = std::getenv("LINTAS_CLOUD_POSTGRES"); env && *env) options.postgres = env;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--quiet") {
            options.quiet = true;
        } else if (!hasValue) {
            return Usage(("unknown option or missing value: " + arg).c_str());
        } else if (arg == "--host") {
            options.host = argv[++i];
        } else if (arg == "--port") {
            const auto port = Number(argv[++i], 0, 65535);
            if (!port) return Usage("--port takes 0 to 65535");
            options.port = *port;
        } else if (arg == "--db") {
            options.db = argv[++i];
            options.postgres.clear();
        } else if (arg == "--postgres") {
            options.postgres = argv[++i];
        } else if (arg == "--threads" || arg == "--pool") {
            const auto count = Number(argv[++i], 1, 4096);
            if (!count) return Usage((arg + " takes 1 to 4096").c_str());
            (arg == "--threads" ? options.threads : options.pool) = *count;
        } else if (arg == "--cert") {
            options.cert = argv[++i];
        } else if (arg == "--key") {
            options.key = argv[++i];
        } else {
            return Usage(("unknown option: " + arg).c_str());
        }
    }
    if (options.cert.empty() != options.key.empty()) return Usage("--cert and --key go together");

    // The signals are taken by one thread, which stops the server; every
    // other thread inherits the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::unique_ptr<cloud::RecordStore> store;
    std::string storeName;
    try {
        if (!options.postgres.empty()) {
            store = std::make_unique<cloud::PostgresRecordStore>(options.postgres, options.pool);
            storeName = "postgresql";
        } else {
            store = std::make_unique<cloud::SqliteRecordStore>(options.db);
            storeName = "sqlite " + options.db;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "lintas-cloud-server: %s\n", engine::Redaction::Apply(error.what()).c_str());
        return 1;
    }
    cloud::CloudService service(*store);

    std::unique_ptr<httplib::Server> server;
    if (options.cert.empty())
        server = std::make_unique<httplib::Server>();
    else
        server = std::make_unique<httplib::SSLServer>(options.cert.c_str(), options.key.c_str());
    if (!server->is_valid()) {
        std::fprintf(stderr, "lintas-cloud-server: cannot read the certificate or its key\n");
        return 1;
    }
    const int threads = options.threads;
    // Thread per connection: a pool as large as the clients that keep a
    // connection open, so that none waits behind another's idle one.
    server->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    server->set_read_timeout(10, 0);
    server->set_write_timeout(10, 0);
    // An idle connection holds a thread, and a stopping server waits for
    // it: a game sends a request now and then, so a second is plenty.
    server->set_keep_alive_timeout(1);
    server->set_payload_max_length(2 * cloud::CloudService::MAX_DATA_BYTES);
    if (!options.quiet)
        server->set_logger([](const httplib::Request& request, const httplib::Response& response) {
            std::printf("%s %s %d\n", request.method.c_str(), request.path.c_str(), response.status);
        });
    server->Post("/upload", [&service](const httplib::Request& request, httplib::Response& response) {
        Serve(response, [&] {
            return service.Upload(request.get_param_value("email"), Field(request, "data"), Code(request));
        });
    });
    server->Post("/retrieve", [&service](const httplib::Request& request, httplib::Response& response) {
        Serve(response, [&] { return service.Retrieve(request.get_param_value("email"), Code(request)); });
    });
    server->Get("/test", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("Lintas cloud server", "text/plain");
    });

    // cpp-httplib listens with a backlog of 5, which drops the connections
    // of a crowd arriving at once (they come back a second or more later):
    // the listening socket is remembered here and given a real backlog.
    int listening = -1;
    server->set_socket_options([&listening](int socket) {
        httplib::default_socket_options(socket);
        listening = socket;
    });
    const int port = options.port == 0
                         ? server->bind_to_any_port(options.host)
                         : (server->bind_to_port(options.host, options.port) ? options.port : -1);
    if (port < 0) {
        std::fprintf(stderr, "lintas-cloud-server: cannot listen on %s:%d\n", options.host.c_str(),
                     options.port);
        return 1;
    }
    if (listening >= 0) ::listen(listening, SOMAXCONN);
    std::printf("lintas-cloud-server: listening on %s://%s:%d (%s)\n",
                options.cert.empty() ? "http" : "https", options.host.c_str(), port, storeName.c_str());
    std::fflush(stdout);
    if (!options.quiet) std::setvbuf(stdout, nullptr, _IOLBF, 0);

    std::thread stopper([&server, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server->stop();
    });
    const bool listened = server->listen_after_bind();
    if (!listened) {
        // Stopped for another reason than a signal: wake the stopper. Every
        // thread blocks the signal, so the stopper's wait takes it.
        kill(getpid(), SIGTERM);
    }
    stopper.join();
    return 0;
}
