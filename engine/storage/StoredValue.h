#pragma once
// What the save store and the stored settings hold: a value that keeps the
// type it was stored as, so that a load can tell a number from a text.

#include "engine/core/Math.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The order matches the alternatives of StoredValue.
enum class eStoredType { Int, Float, Bool, Text, Vector3, Rotation };

using StoredValue = std::variant<std::int32_t, float, bool, std::string, Vector3, Quaternion>;

// How hard a write tries to survive the unexpected. Both survive a crash or
// a kill of the game at any moment (the store runs SQLite in WAL mode). A
// power cut may take back the last Normal writes (never half a write, and
// never an older one without the newer ones); a Full write is flushed to
// the disk by a worker thread right after it commits, so it survives a
// power cut from a few milliseconds on, and the main thread never waits
// for the disk.
enum class eDurability { Normal, Full };

// One key as found in a store; value is empty when the stored bytes do not
// make a value of their type (a hand-edited or damaged row).
struct StoredEntry {
    std::string key;
    std::optional<StoredValue> value;
};

eStoredType TypeOf(const StoredValue& value);
// "int", "float", "bool", "text", "vector3", "rotation"
std::string_view TypeName(eStoredType type);
std::optional<eStoredType> ParseTypeName(std::string_view name);
// One line's worth, for dumps and log lines: numbers as the shortest text
// that reads back to the same value, texts quoted with C escapes, vectors
// and rotations as "(x, y, z)" and "(x, y, z, w)".
std::string FormatValue(const StoredValue& value);

} // namespace engine
