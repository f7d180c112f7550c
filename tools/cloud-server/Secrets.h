#pragma once
// What the server keeps instead of secrets and addresses: a record's key is
// the SHA-256 of its e-mail address and its recovery code is kept only as
// a SHA-256, so a copy of the store reveals neither. The codes carry 125
// random bits, far past guessing, so a plain hash (rather than a slow
// password hash) is all they need.

#include <string>
#include <string_view>

namespace cloud {

class Secrets {
public:
    static std::string RecordKey(std::string_view email);
    static std::string CodeHash(std::string_view canonicalCode);
    // A fresh canonical recovery code from the system's secure random
    // source; throws std::runtime_error when the source fails.
    static std::string NewCode();
    // Equal without telling, by its time, where two texts differ.
    static bool SameHash(std::string_view a, std::string_view b);
};

} // namespace cloud
