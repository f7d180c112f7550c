/*
 * Names the stored types and turns values into one line of text. Both jobs rest on one order
 * shared by the variant's alternatives, eStoredType and the name table: an index in one is an
 * index in the others.
 */
#include "engine/storage/StoredValue.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <initializer_list>

namespace engine {
namespace {

// Indexed by eStoredType, so a new type needs its name at the same position.
constexpr std::array<std::string_view, 6> TYPE_NAMES = {"int",  "float",   "bool",
                                                        "text", "vector3", "rotation"};

void AppendFloat(std::string& out, float value) {
    char buffer[32];
    // The shortest form of a float fits easily in 32 characters. to_chars writes no terminating
    // NUL, hence the append up to result.ptr; 0.1f gives "0.1".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void AppendQuoted(std::string& out, const std::string& text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            // Where char is signed, bytes from 0x80 up are negative and would pass for control
            // characters without the cast. With it UTF-8 text goes through unchanged, while byte
            // 0x1b becomes \x1b.
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(c));
                out += escape;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

} // namespace

eStoredType TypeOf(const StoredValue& value) {
    // Holds only while the enum and the variant list their types in the same order.
    return static_cast<eStoredType>(value.index());
}

std::string_view TypeName(eStoredType type) {
    return TYPE_NAMES[static_cast<std::size_t>(type)];
}

std::optional<eStoredType> ParseTypeName(std::string_view name) {
    // The match is exact, case included: "Int" gives nullopt.
    for (std::size_t i = 0; i < TYPE_NAMES.size(); ++i)
        if (TYPE_NAMES[i] == name) return static_cast<eStoredType>(i);
    return std::nullopt;
}

namespace {
void AppendTuple(std::string& out, std::initializer_list<float> parts) {
    out += "(";
    // Empty before the first part only, so 1, 0.5 and -2 become "(1, 0.5, -2)".
    const char* separator = "";
    for (float part : parts) {
        out += separator;
        AppendFloat(out, part);
        separator = ", ";
    }
    out += ")";
}
} // namespace

std::string FormatValue(const StoredValue& value) {
    std::string out;
    switch (TypeOf(value)) {
    case eStoredType::Int:
        out = std::to_string(std::get<std::int32_t>(value));
        break;
    case eStoredType::Float:
        AppendFloat(out, std::get<float>(value));
        break;
    case eStoredType::Bool:
        out = std::get<bool>(value) ? "true" : "false";
        break;
    case eStoredType::Text:
        AppendQuoted(out, std::get<std::string>(value));
        break;
    case eStoredType::Vector3: {
        const Vector3& v = std::get<Vector3>(value);
        AppendTuple(out, {v.x, v.y, v.z});
        break;
    }
    case eStoredType::Rotation: {
        const Quaternion& q = std::get<Quaternion>(value);
        AppendTuple(out, {q.x, q.y, q.z, q.w});
        break;
    }
    }
    return out;
}

} // namespace engine
