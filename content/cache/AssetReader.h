#pragma once
// Reads back what an AssetWriter wrote, from a payload that may be damaged.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace content {

// Every read checks the bounds; once one runs past the end, all later ones
// fail too and Ok() says false.
class AssetReader {
public:
    explicit AssetReader(std::span<const std::uint8_t> data) : data_(data) {}
    bool U32(std::uint32_t& v) { return Raw(&v, sizeof v); }
    bool F32(float& v) { return Raw(&v, sizeof v); }
    bool Text(std::string& s, std::size_t maxLength = 4096);
    bool Floats(std::vector<float>& values, std::size_t maxCount);
    bool Bytes(std::vector<std::uint8_t>& bytes, std::size_t count);
    bool Ok() const { return ok_; }
    bool AtEnd() const { return ok_ && at_ == data_.size(); }

private:
    bool Raw(void* p, std::size_t n);
    std::span<const std::uint8_t> data_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

} // namespace content
