#pragma once
// application/x-www-form-urlencoded, as browsers write it: letters, digits
// and "-._*" stay, a space becomes '+', every other byte %XX.

#include "engine/net/HttpRequest.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FormEncoding {
public:
    static std::string Escape(std::string_view text);
    // name=value pairs joined by '&', in the order given.
    static std::string Encode(const std::vector<FormField>& fields);
};

} // namespace engine
