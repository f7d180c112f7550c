/*
 * Turns e-mail addresses and recovery codes into hex digests, draws new codes and compares
 * digests. Both hashes share one helper and differ in a fixed prefix, so the same text used as
 * address and as code gives different digests. Changing a prefix would make stored records
 * unreachable.
 */
#include "tools/cloud-server/Secrets.h"

#include "game/Essentials/CloudRecoveryCode.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace cloud {
namespace {

// Prefix and text are fed in turn, which hashes the same bytes as their concatenation. The 32-byte
// digest becomes 64 lowercase digits.
std::string Sha256Hex(std::string_view prefix, std::string_view text) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    const bool ok = context && EVP_DigestInit_ex(context, EVP_sha256(), nullptr) == 1 &&
                    EVP_DigestUpdate(context, prefix.data(), prefix.size()) == 1 &&
                    EVP_DigestUpdate(context, text.data(), text.size()) == 1 &&
                    EVP_DigestFinal_ex(context, digest.data(), &length) == 1;
    EVP_MD_CTX_free(context);
    if (!ok) throw std::runtime_error("SHA-256 is not available");
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0xA7 gives "a" from 10, then "7".
        out += HEX[digest[i] >> 4];
        out += HEX[digest[i] & 0xF];
    }
    return out;
}

} // namespace

std::string Secrets::RecordKey(std::string_view email) {
    return Sha256Hex("lintas-email:", email);
}

std::string Secrets::CodeHash(std::string_view canonicalCode) {
    return Sha256Hex("lintas-code:", canonicalCode);
}

std::string Secrets::NewCode() {
    std::array<std::uint8_t, CloudRecoveryCode::RANDOM_BYTES> random{};
    if (RAND_bytes(random.data(), static_cast<int>(random.size())) != 1)
        throw std::runtime_error("the secure random source failed");
    return CloudRecoveryCode::FromRandom(random);
}

bool Secrets::SameHash(std::string_view a, std::string_view b) {
    // The sizes must match first, as CRYPTO_memcmp reads a.size() bytes from both.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace cloud
