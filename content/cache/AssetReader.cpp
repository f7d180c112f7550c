/*
 * Walks through a payload with one position, `at_`, which moves forward only after a bounds check
 * has passed. Values carry no tags, so they must be asked for in the order they were written.
 */
#include "content/cache/AssetReader.h"

#include <cstring>

namespace content {

bool AssetReader::Raw(void* p, std::size_t n) {
    // `at_` never passes the end, so the subtraction cannot wrap, whereas `at_ + n` could for a
    // huge n.
    if (!ok_ || n > data_.size() - at_) return ok_ = false;
    std::memcpy(p, data_.data() + at_, n);
    at_ += n;
    return true;
}

bool AssetReader::Text(std::string& s, std::size_t maxLength) {
    std::uint32_t length = 0;
    if (!U32(length) || length > maxLength || length > data_.size() - at_) return ok_ = false;
    s.assign(reinterpret_cast<const char*>(data_.data() + at_), length);
    at_ += length;
    return true;
}

bool AssetReader::Floats(std::vector<float>& values, std::size_t maxCount) {
    std::uint32_t count = 0;
    // The count is checked against the bytes left before the resize, so a damaged count allocates
    // nothing: 1000 floats are refused when 100 bytes remain.
    if (!U32(count) || count > maxCount || std::size_t{count} * sizeof(float) > data_.size() - at_)
        return ok_ = false;
    values.resize(count);
    return Raw(values.data(), values.size() * sizeof(float));
}

bool AssetReader::Bytes(std::vector<std::uint8_t>& bytes, std::size_t count) {
    if (!ok_ || count > data_.size() - at_) return ok_ = false;
    bytes.assign(data_.begin() + static_cast<std::ptrdiff_t>(at_),
                 data_.begin() + static_cast<std::ptrdiff_t>(at_ + count));
    at_ += count;
    return true;
}

} // namespace content
