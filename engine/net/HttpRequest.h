#pragma once
// One request for the HTTP client: a simple GET, or a POST of an
// application/x-www-form-urlencoded form. Headers and form fields go out in
// the order given. Every request carries limits, so that no request can
// hang the game or fill its memory: libcurl alone would wait for ever.

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

enum class eHttpMethod { Get, Post };

struct HttpHeader {
    std::string name;
    std::string value;
};

struct FormField {
    std::string name;
    std::string value;
};

struct HttpLimits {
    // Until the connection (and the TLS handshake) is made.
    std::chrono::milliseconds connectTimeout{10000};
    // The whole request, from start to the last byte of the reply.
    std::chrono::milliseconds totalTimeout{30000};
    // A transfer slower than this many bytes a second for lowSpeedTime ends
    // as a network error: a phone that lost its signal mid-reply.
    long lowSpeedBytesPerSecond = 32;
    std::chrono::seconds lowSpeedTime{10};
    // Bytes of reply body kept, after decompression; a longer reply ends as
    // eHttpOutcome::TooLarge and its body is dropped.
    std::size_t maxResponseBytes = 1u << 20;
};

struct HttpRequest {
    eHttpMethod method = eHttpMethod::Get;
    std::string url;
    std::vector<HttpHeader> headers;
    std::vector<FormField> form; // POST only
    HttpLimits limits;

    static HttpRequest Get(std::string url, std::vector<HttpHeader> headers = {});
    static HttpRequest PostForm(std::string url, std::vector<FormField> form,
                                std::vector<HttpHeader> headers = {});
};

} // namespace engine
