#pragma once
// The one entry every fuzz target defines. Under clang with
// -DLINTAS_LIBFUZZER=ON libFuzzer drives it; in the ordinary test build
// FuzzDriver.cpp replays the kept corpus and then a seeded, bounded run of
// mutated inputs, so CI exercises every target without clang.

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
