// Which lines of a mapping file reach SDL: every line a real pad's file
// has, and none that binds a control to a number SDL would wrap round.

#include "engine/input/GamepadMappingFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* GUID = "030000005e0400008e02000014010000";

TEST(GamepadMappingFile, KeepsEveryLineARealFileHasAndRefusesNumbersNoPadHas) {
    const struct {
        std::string bindings;
        bool kept;
    } cases[] = {
        {"a:b0,b:b1,leftx:a0,lefty:a1,dpup:h0.1,dpleft:h0.8,", true},
        {"lefttrigger:a2~,+leftx:+a0,-lefty:-a1,righttrigger:b7,", true},
        {"a:,b:b1,", true}, // a control bound to nothing
        {"a:b0,crc:b3f2,hint:!SDL_GAMECONTROLLER_USE_BUTTON_LABELS:=1,platform:Linux,", true},
        {"a:b9999,", true},
        {"righttrigger:a3294967296,", false}, // wraps round to a negative axis
        {"RightTriggEr:a3294967296,", false}, // SDL reads the names in any case
        {"a:b10000,", false},
        {"leftx:a-1,", false},
        {"dpup:h0.-1,", false},
        {"dpup:h1,", false},
        {"a:bx,", false},
        {"a:c3,", false},
        {"-leftx:-,", false},
    };
    for (const auto& c : cases) {
        const std::string line = std::string(GUID) + ",A pad," + c.bindings + "platform:Linux,\n";
        const engine::GamepadMappings kept = engine::GamepadMappingFile::Filter(line);
        EXPECT_EQ(kept.text, c.kept ? line : "") << c.bindings;
        EXPECT_EQ(kept.refused.size(), c.kept ? 0u : 1u) << c.bindings;
    }
}

TEST(GamepadMappingFile, LeavesOutOnlyTheBadLinesAndNumbersThem) {
    const std::string good = std::string(GUID) + ",Good,a:b0,platform:Linux,\r\n";
    const std::string bad = std::string(GUID) + ",Bad,a:b0,righttrigger:a3294967296,platform:Linux,\r\n";
    const std::string cut = std::string(GUID) + ",Cut off"; // the last line, without its end
    const std::string text = "# from the community database\r\n" + good + "\r\n" + bad + good + cut;
    const engine::GamepadMappings kept = engine::GamepadMappingFile::Filter(text);
    EXPECT_EQ(kept.text, "# from the community database\r\n" + good + "\r\n" + good + cut);
    EXPECT_EQ(kept.refused, std::vector<int>{4});
}

} // namespace
