// fuzz-libs: lintas_content
// The map reader on any bytes at all: it returns a map or faults, each one
// line naming the file, and never crashes, throws or recurses on them.

#include "content/city/MapParser.h"
#include "tests/fuzz/FuzzTarget.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const content::MapParseResult result = content::MapParser::Parse(text, "Fuzz.json");
    // A map and its faults exclude each other; a fault is always said.
    if (result.Ok() == !result.errors.empty()) std::abort();
    for (const std::string& line : result.errors)
        if (line.rfind("Fuzz.json: ", 0) != 0 || line.find('\n') != std::string::npos) std::abort();
    return 0;
}
