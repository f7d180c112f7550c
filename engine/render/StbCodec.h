#pragma once
// The one place that compiles the stb image reader and writer. Their
// functions are static to StbCodec.cpp, so other libraries that bring their
// own copy of stb never clash with ours.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class StbCodec {
public:
    static bool WritePng(const std::string& path, int width, int height, int channels,
                         const std::uint8_t* data);
    // Always RGBA out.
    static bool LoadFile(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba);
    static bool Decode(const std::uint8_t* data, std::size_t size, int& width, int& height,
                       std::vector<std::uint8_t>& rgba);
    static std::string LastError();
};

} // namespace engine
