#pragma once
// Writes the plain values an AssetCache payload is made of, in the
// machine's byte order (a cache never leaves the machine that made it);
// AssetReader reads them back.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace content {

class AssetWriter {
public:
    void U32(std::uint32_t v) { Raw(&v, sizeof v); }
    void F32(float v) { Raw(&v, sizeof v); }
    void Text(const std::string& s);
    void Floats(std::span<const float> values);
    void Bytes(std::span<const std::uint8_t> bytes);
    const std::vector<std::uint8_t>& Data() const { return data_; }

private:
    void Raw(const void* p, std::size_t n);
    std::vector<std::uint8_t> data_;
};

} // namespace content
