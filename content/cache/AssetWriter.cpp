/*
 * Appends values to one growing byte buffer without tags or padding, so the reader has to repeat
 * the same sequence of calls.
 */
#include "content/cache/AssetWriter.h"

#include <cstring>

namespace content {

void AssetWriter::Raw(const void* p, std::size_t n) {
    const auto* bytes = static_cast<const std::uint8_t*>(p);
    data_.insert(data_.end(), bytes, bytes + n);
}

void AssetWriter::Text(const std::string& s) {
    // The length comes first and no terminator follows: "SHD" takes 4 + 3 = 7 bytes.
    U32(static_cast<std::uint32_t>(s.size()));
    Raw(s.data(), s.size());
}

void AssetWriter::Floats(std::span<const float> values) {
    U32(static_cast<std::uint32_t>(values.size()));
    Raw(values.data(), values.size_bytes());
}

void AssetWriter::Bytes(std::span<const std::uint8_t> bytes) {
    // No count is written, so the reader must know it from elsewhere.
    Raw(bytes.data(), bytes.size());
}

} // namespace content
