/*
 * Checks the text side of the UI without starting an engine: numbers written by format and
 * culture, markup turned into coloured characters, and UTF-8 decoded with bad bytes replaced. Two
 * tables carry the broad cases, the numbers being run through both cultures and the markup through
 * Strip. Separate tests take 64-bit integers, the current culture, unknown formats and nested
 * colours. The current culture is shared state, so the test that changes it puts it back.
 */
#include "engine/core/Log.h"
#include "engine/ui/Culture.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using engine::Culture;
using engine::NumberFormat;

// The value is a double in every row, so that D2 can be tried with 9.99 as well as with 7.
// Integers passed as std::int64_t have their own test below.
struct NumberCase {
    double value;
    const char* format;
    const char* english;
    const char* indonesian;
};

// The double nearest 2.675 is slightly smaller, about 2.67499999, so rounding the stored value
// would give 2.67 instead of the expected 2.68. The digit after D counts digits without the sign,
// which is why -5 becomes -05.
const NumberCase NUMBERS[] = {
    {1234567, "N0", "1,234,567", "1.234.567"},
    {999999999, "N0", "999,999,999", "999.999.999"},
    {0, "N0", "0", "0"},
    {-1234.4, "N0", "-1,234", "-1.234"},
    {999.5, "N0", "1,000", "1.000"}, // rounding carries into a new group
    {1234.5, "N2", "1,234.50", "1.234,50"},
    {0.005, "N2", "0.01", "0,01"}, // halves round away from zero
    {2.675, "N2", "2.68", "2,68"}, // as written, not as the double stores it
    {59.876, "F2", "59.88", "59,88"},
    {1234567.891, "F2", "1234567.89", "1234567,89"}, // F has no separators
    {-0.001, "F2", "0.00", "0,00"},                  // no "-0.00"
    {7, "D2", "07", "07"},
    {123, "D2", "123", "123"},
    {-5, "D2", "-05", "-05"},
    {9.99, "D2", "09", "09"},      // reals are cut toward zero first
    {12.5, "N", "12.50", "12,50"}, // no digit: two decimals
};

TEST(NumberFormat, WritesNumbersAsEachCultureReadsThem) {
    for (const NumberCase& c : NUMBERS) {
        // Every row fails on the same line of code, so the message names the value and format to
        // tell them apart.
        EXPECT_EQ(NumberFormat::Format(c.value, c.format, Culture::English()), c.english)
            << c.value << " " << c.format;
        EXPECT_EQ(NumberFormat::Format(c.value, c.format, Culture::Indonesian()), c.indonesian)
            << c.value << " " << c.format;
    }
}

TEST(NumberFormat, WholeNumbersKeepEveryDigit) {
    EXPECT_EQ(NumberFormat::Format(std::int64_t{1234567}, "N0", Culture::English()), "1,234,567");
    // The smallest 64-bit integer has no positive counterpart, so negating it before writing its
    // digits would overflow.
    EXPECT_EQ(NumberFormat::Format(INT64_MIN, "N0", Culture::English()), "-9,223,372,036,854,775,808");
    EXPECT_EQ(NumberFormat::Format(std::int64_t{42}, "N2", Culture::Indonesian()), "42,00");
    EXPECT_EQ(NumberFormat::Format(std::int64_t{-3}, "D3", Culture::English()), "-003");
}

TEST(NumberFormat, FollowsTheCurrentCulture) {
    // A copy of the culture is kept and put back at the end. The checks in between are EXPECT, not
    // ASSERT, so a failed one still reaches the restore and later tests see the old culture.
    const Culture saved = Culture::Current();
    Culture::SetCurrent(Culture::FromName("id-ID"));
    EXPECT_EQ(NumberFormat::Format(1234567, "N0"), "1.234.567");
    Culture::SetCurrent(Culture::English());
    EXPECT_EQ(NumberFormat::Format(1234567, "N0"), "1,234,567");
    Culture::SetCurrent(saved);
}

TEST(NumberFormat, UnknownFormatsWritePlainNumbersAndSaySo) {
    // The capture has to exist before the calls whose messages it is searched for.
    engine::LogCapture capture;
    EXPECT_EQ(NumberFormat::Format(std::int64_t{1500}, "X9", Culture::English()), "1500");
    // N is a known letter, yet with 99 behind it the number falls back to plain digits: 1500, not
    // 1,500.
    EXPECT_EQ(NumberFormat::Format(std::int64_t{1500}, "N99", Culture::English()), "1500");
    EXPECT_TRUE(capture.Contains("X9"));
    EXPECT_EQ(NumberFormat::Format(std::nan(""), "N0", Culture::English()), "NaN");
}

struct MarkupCase {
    const char* text;
    const char* plain;
};

// The two halves of a tag are treated differently when alone: an opening tag without a close is
// still taken out, while a close without an opening stays in the text.
const MarkupCase MARKUP[] = {
    {"UANG ANDA KURANG <color=red>700</color>", "UANG ANDA KURANG 700"},
    {"<b>Bold</b> <color=#00ff00>green</color>", "Bold green"},
    {"<color=\"yellow\">q</color>", "q"},
    {"a < b and c > d", "a < b and c > d"}, // not tags
    {"<color=nocolour>x</color>",
     "<color=nocolour>x</color>"}, // a bad colour stays visible, and so does the close it lacks
    {"</b>stray", "</b>stray"},
    {"<size=40>big</size>", "big"},
    {"unclosed <color=red>red", "unclosed red"},
};

TEST(RichText, TagsStyleTextAndAnythingElseShowsAsWritten) {
    for (const MarkupCase& c : MARKUP)
        EXPECT_EQ(engine::RichText::Strip(c.text), c.plain) << c.text;
}

TEST(RichText, ColoursApplyToWhatTheyEncloseAndNest) {
    const auto chars = engine::RichText::Parse("a<color=red>b<color=#0000FF80>c</color>d</color>e",
                                               engine::Color(1, 1, 1, 0.5f));
    // Fatal, because the lines below index up to chars[4].
    ASSERT_EQ(chars.size(), 5u);
    EXPECT_EQ(chars[0].color, engine::Color(1, 1, 1, 0.5f));
    EXPECT_EQ(chars[1].color, engine::Color(1, 0, 0, 0.5f)) << "a markup colour keeps the label's opacity";
    EXPECT_NEAR(chars[2].color.b, 1.f, 1e-6f);
    // Hex 80 is 128 of 255, so the opacity is 0.5 x 0.502, about 0.251: the markup's alpha
    // multiplies the label's.
    EXPECT_NEAR(chars[2].color.a, 0.5f * 128.f / 255.f, 1e-6f);
    // Closing the inner colour goes back to the enclosing red, not to the label's own colour.
    EXPECT_EQ(chars[3].color, engine::Color(1, 0, 0, 0.5f));
    EXPECT_EQ(chars[4].color, engine::Color(1, 1, 1, 0.5f));
    const auto plain = engine::RichText::Parse("<b>x</b>", engine::Color::White(), false);
    EXPECT_EQ(plain.size(), 8u) << "without markup the tags are text";
}

TEST(Utf8, BrokenBytesBecomeReplacementCharacters) {
    EXPECT_EQ(engine::Utf8::Decode("Jalan \xC3\xA9"), U"Jalan \u00E9");
    // E2 opens a three-byte sequence whose last byte is missing. Both bytes get a replacement of
    // their own instead of sharing one.
    EXPECT_EQ(engine::Utf8::Decode("\xE2\x82"), U"\uFFFD\uFFFD") << "cut off at the end";
    EXPECT_EQ(engine::Utf8::Decode("\xC0\xAF"), U"\uFFFD\uFFFD") << "overlong";
    // The euro sign takes three bytes, and PopBack has to remove them together; dropping one byte
    // would leave a broken sequence behind.
    std::string name = "Rupiah\xE2\x82\xAC";
    engine::Utf8::PopBack(name);
    EXPECT_EQ(name, "Rupiah");
}

} // namespace
