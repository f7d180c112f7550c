/*
 * Holds the number formats for English and Indonesian and the one currently in use, which starts
 * as English.
 */
#include "engine/ui/Culture.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {
Culture g_current = Culture::English();
}

const Culture& Culture::English() {
    static const Culture c{"en-US", ",", ".", "-"};
    return c;
}

const Culture& Culture::Indonesian() {
    static const Culture c{"id-ID", ".", ",", "-"};
    return c;
}

const Culture& Culture::Current() {
    return g_current;
}

// Copies the value, so references handed out by Current show the new culture too.
void Culture::SetCurrent(const Culture& culture) {
    g_current = culture;
}

// Case is ignored, so "ID-id" finds Indonesian; unknown names, the empty one included, fall back
// to English.
const Culture& Culture::FromName(const std::string& name) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "en-us" || lower == "en") return English();
    if (lower == "id-id" || lower == "id") return Indonesian();
    Log::Warning("culture: unknown culture \"", name, "\", using en-US");
    return English();
}

} // namespace engine
