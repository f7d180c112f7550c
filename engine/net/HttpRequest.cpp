/*
 * Builds the two kinds of request the client can send. Both factories take their arguments by
 * value and move them in, and leave the limits at their defaults, for the caller to adjust before
 * sending.
 */
#include "engine/net/HttpRequest.h"

#include <utility>

namespace engine {

HttpRequest HttpRequest::Get(std::string url, std::vector<HttpHeader> headers) {
    HttpRequest request;
    request.method = eHttpMethod::Get;
    request.url = std::move(url);
    request.headers = std::move(headers);
    return request;
}

HttpRequest HttpRequest::PostForm(std::string url, std::vector<FormField> form,
                                  std::vector<HttpHeader> headers) {
    HttpRequest request;
    request.method = eHttpMethod::Post;
    request.url = std::move(url);
    request.form = std::move(form);
    request.headers = std::move(headers);
    return request;
}

} // namespace engine
