#include "engine/ui/NumberFormat.h"

#include "engine/core/Log.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <set>

namespace engine {
namespace {

struct Spec {
    char kind = 0; // 'N', 'F', 'D', or 0 when unknown
    int digits = 0;
};

Spec ParseSpec(std::string_view format) {
    Spec spec;
    if (format.empty()) return spec;
    const char k = static_cast<char>(std::toupper(static_cast<unsigned char>(format[0])));
    if (k != 'N' && k != 'F' && k != 'D') return spec;
    int digits = k == 'D' ? 1 : 2;
    if (format.size() > 1) {
        digits = 0;
        for (std::size_t i = 1; i < format.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(format[i])) || i > 2) return spec;
            digits = digits * 10 + (format[i] - '0');
        }
    }
    if (digits > 15) return spec;
    spec.kind = k;
    spec.digits = digits;
    return spec;
}

void WarnOnce(std::string_view format) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> seen;
    std::lock_guard lock(mutex);
    if (seen.insert(std::string(format)).second)
        Log::Warning("number format: unknown format \"", format, "\"");
}

std::string Group(const std::string& digits, const std::string& separator) {
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        out += digits[i];
        const std::size_t left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out += separator;
    }
    return out;
}

// Digits of |value| rounded to `decimals`, halves away from zero, as
// integer and fraction parts. Rounding works on the shortest decimal that
// reads back as the same double, so 2.675 (stored a hair below) still
// rounds to 2.68, as a player reading the number expects.
void Digits(double value, int decimals, std::string& whole, std::string& fraction) {
    char buffer[512];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    const std::string text(buffer, result.ec == std::errc() ? result.ptr : buffer);
    const auto dot = text.find('.');
    whole = text.substr(0, dot);
    if (whole.empty()) whole = "0";
    fraction = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    const auto keep = static_cast<std::size_t>(decimals);
    if (fraction.size() <= keep) {
        fraction.append(keep - fraction.size(), '0');
        return;
    }
    const bool up = fraction[keep] >= '5';
    fraction.resize(keep);
    if (!up) return;
    std::string all = whole + fraction;
    int i = static_cast<int>(all.size()) - 1;
    for (; i >= 0; --i) {
        if (all[static_cast<std::size_t>(i)] == '9') {
            all[static_cast<std::size_t>(i)] = '0';
        } else {
            ++all[static_cast<std::size_t>(i)];
            break;
        }
    }
    if (i < 0) all.insert(all.begin(), '1');
    whole = all.substr(0, all.size() - keep);
    fraction = all.substr(all.size() - keep);
}

bool AllZero(const std::string& a, const std::string& b) {
    for (char c : a)
        if (c != '0') return false;
    for (char c : b)
        if (c != '0') return false;
    return true;
}

} // namespace

std::string NumberFormat::Format(double value, std::string_view format) {
    return Format(value, format, Culture::Current());
}

std::string NumberFormat::Format(double value, std::string_view format, const Culture& culture) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : culture.negativeSign + "Infinity";
    const Spec spec = ParseSpec(format);
    if (spec.kind == 0) {
        WarnOnce(format);
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%g", value);
        return buffer;
    }
    if (spec.kind == 'D') {
        // D is for whole numbers; a real is cut toward zero first, as the game's conversions do.
        if (std::fabs(value) < 9.2e18)
            return Format(static_cast<std::int64_t>(std::trunc(value)), format, culture);
        WarnOnce(format);
    }
    std::string whole, fraction;
    Digits(value, spec.digits, whole, fraction);
    std::string out;
    // A value that rounds to zero is shown without a sign: "-0.00" confuses players.
    if (value < 0 && !AllZero(whole, fraction)) out += culture.negativeSign;
    out += spec.kind == 'N' ? Group(whole, culture.thousandsSeparator) : whole;
    if (spec.digits > 0) out += culture.decimalSeparator + fraction;
    return out;
}

std::string NumberFormat::Format(std::int64_t value, std::string_view format) {
    return Format(value, format, Culture::Current());
}

std::string NumberFormat::Format(std::int64_t value, std::string_view format, const Culture& culture) {
    const Spec spec = ParseSpec(format);
    if (spec.kind != 'D') {
        // N and F of a whole number: the digits are exact, the decimals are zeros.
        if (spec.kind == 0) {
            WarnOnce(format);
            return std::to_string(value);
        }
        const bool negative = value < 0;
        // Through unsigned so that the smallest int64 has a magnitude too.
        const std::uint64_t magnitude =
            negative ? 0u - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
        std::string digits = std::to_string(magnitude);
        std::string out = negative ? culture.negativeSign : std::string();
        out += spec.kind == 'N' ? Group(digits, culture.thousandsSeparator) : digits;
        if (spec.digits > 0)
            out += culture.decimalSeparator + std::string(static_cast<std::size_t>(spec.digits), '0');
        return out;
    }
    const bool negative = value < 0;
    const std::uint64_t magnitude =
        negative ? 0u - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    if (static_cast<int>(digits.size()) < spec.digits)
        digits.insert(0, static_cast<std::size_t>(spec.digits) - digits.size(), '0');
    return (negative ? culture.negativeSign : std::string()) + digits;
}

} // namespace engine
