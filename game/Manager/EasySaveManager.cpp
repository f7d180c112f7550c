/*
 * Gives the game's saved state typed getters and setters over two key-value stores: SaveStore for
 * the drive, garage, options and statistics, StoredSettings for a few separate settings. Getters
 * pass a fallback for a key that was not stored, and several also check what they read, since the
 * setters write values unchecked. PersistedKeys lists the keys with their type, fallback and
 * durability, and SetKeyClasses passes the durability on to SaveStore while statics are
 * initialised. The getters do not consult that table, so a default changed in one place has to be
 * changed in the other.
 */
#include "game/Manager/EasySaveManager.h"

#include "engine/core/Log.h"
#include "engine/storage/SaveGroup.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"
#include "game/Essentials/MapBounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

using engine::SaveStore;
using engine::StoredSettings;

namespace {

// These defaults serve both the key table and the getters, which keeps the two in step where a
// named constant is used.
constexpr float DEFAULT_FUEL = 100.f;
constexpr const char* DEFAULT_LAST_MAP = "Bandung";
constexpr const char* DEFAULT_PLAYER_NAME = "- Driver Name -";
constexpr const char* DEFAULT_START_CITY = "Jakarta";
constexpr int DEFAULT_QUALITY = 1;
// A count, not a highest level: InRange accepts 0 to 2 here, and likewise for the steering
// methods.
constexpr int QUALITY_LEVELS = 3;
constexpr int STEER_METHODS = 3;
// Means nothing is fitted. It must stay outside the item ids, since 0 is a real item.
constexpr int NO_ITEM = -1;
constexpr int DEFAULT_DENDA_TILANG = 1000;
constexpr int DEFAULT_BIAYA_TOLL = 500;
constexpr int DEFAULT_MONEY = 10000;

// A counter or a total near the 32-bit limit stops there instead of
// wrapping to a negative number.
int SaturatingAdd(int stored, std::int64_t add) {
    // Widened to 64 bits before adding, because an int sum could overflow before it was clamped:
    // 2147483647 + 1 becomes 2147483648 here and is cut back to 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(stored) + add;
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));
}

// Guards values used as a choice among `count` options. With a count of 3, a stored 2 passes while
// 3 or -1 gives the fallback. The store itself is not corrected, so the warning returns at each
// read until a valid value is saved.
int InRange(const char* key, int value, int count, int fallback) {
    if (value >= 0 && value < count) return value;
    engine::Log::Warning("stored \"", key, "\" is ", value, ", not 0 to ", count - 1, "; using ", fallback);
    return fallback;
}

// Why the stored pose cannot be taken up, or the empty text when it can.
// Only called while "lastposition" exists.
std::string PoseProblem() {
    using engine::eStoredType;
    // Loaded as a raw value rather than through LoadVector3, whose fallback would hide the
    // difference between an unreadable entry, a wrong type and a true position at the origin.
    const std::optional<engine::StoredValue> position = SaveStore::Load(EasySaveManager::LAST_POS);
    if (!position) return "its position is unreadable";
    if (engine::TypeOf(*position) != eStoredType::Vector3)
        return "its position is stored as a " + std::string(engine::TypeName(engine::TypeOf(*position)));
    // The type check above has to come first: std::get throws when the variant holds another type.
    const engine::Vector3& p = std::get<engine::Vector3>(*position);
    // One NaN or infinite coordinate is enough to refuse the pose, and this is settled before the
    // map test compares the numbers.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
        return "its position is not a number";
    // With no map loaded there is nothing to measure against, so the position passes. The same
    // save can therefore be accepted before a map is loaded and refused afterwards.
    if (MapBounds::AnyLoaded() && !MapBounds::OnAnyMap(p))
        return "its position " + engine::FormatValue(*position) + " is off the map";
    // An absent rotation reads as upright, as it always has; a stored one
    // must read.
    if (SaveStore::Exists(EasySaveManager::LAST_ROT)) {
        // Here the rotation's presence is already known, so an empty result means it could not be
        // read, not that it is absent.
        const std::optional<engine::StoredValue> rotation = SaveStore::Load(EasySaveManager::LAST_ROT);
        if (!rotation || engine::TypeOf(*rotation) != eStoredType::Rotation)
            return "its rotation is unreadable";
    }
    return {};
}

// Describes one exact key in the save store. The `false` marks it as a single key rather than a
// prefix, and durability stays Normal unless the table asks for more.
PersistedKey SaveKey(std::string key, engine::eStoredType type, std::optional<engine::StoredValue> fallback,
                     engine::eDurability durability = engine::eDurability::Normal) {
    return {PersistedKey::eStore::Save, std::move(key), false, type, std::move(fallback), durability};
}

// One entry stands for a whole family of keys, the prefix followed by an item id, so new items
// need no new row. Ownership is written with Full durability and reads as not owned when absent.
PersistedKey UnlockKind(std::string_view prefix) {
    return {PersistedKey::eStore::Save, std::string(prefix),        true,
            engine::eStoredType::Bool,  engine::StoredValue(false), engine::eDurability::Full};
}

// Durability is fixed at Normal because SetKeyClasses passes over the settings store.
PersistedKey SettingKey(std::string key, engine::eStoredType type,
                        std::optional<engine::StoredValue> fallback) {
    return {PersistedKey::eStore::Settings, std::move(key), false, type, std::move(fallback),
            engine::eDurability::Normal};
}

// Initialising this constant is what runs SetKeyClasses, normally before main, so the classes are
// set ahead of the first save. The comma expression turns the void call into a bool. Removing the
// seemingly idle constant would leave coins and unlocks at Normal durability.
[[maybe_unused]] const bool KEY_CLASSES_SET = (EasySaveManager::SetKeyClasses(), true);

} // namespace

const std::vector<PersistedKey>& EasySaveManager::PersistedKeys() {
    using T = engine::eStoredType;
    using V = engine::StoredValue;
    using engine::eDurability;
    // Built on the first call and kept, so it is ready even when the static initialiser above asks
    // for it, and callers can hold the reference. A fallback of nullopt means the key has no
    // default to list; START has no fixed type either.
    static const std::vector<PersistedKey> keys = {
        SaveKey(LAST_POS, T::Vector3, V(engine::Vector3(0.f))),
        SaveKey(LAST_ROT, T::Rotation, V(engine::Quaternion(1.f, 0.f, 0.f, 0.f))),
        SaveKey(LAST_DISTANCE, T::Float, std::nullopt),
        SaveKey(LAST_PASSENGER, T::Int, std::nullopt),
        SaveKey(LAST_BIMBARO, T::Int, std::nullopt),
        SaveKey(LAST_FUEL, T::Float, V(DEFAULT_FUEL)),
        SaveKey(LAST_MAP, T::Text, V(std::string(DEFAULT_LAST_MAP))),
        SaveKey(START_SESSION, T::Text, V(std::string())),
        SaveKey(LIVERY, T::Int, V(0)),
        UnlockKind(UNLOCKED_LIVERY),
        SaveKey(VELG, T::Int, V(0)),
        UnlockKind(UNLOCKED_VELG),
        SaveKey(KLAKSON, T::Int, V(0)),
        UnlockKind(UNLOCKED_KLAKSON),
        SaveKey(BIMBARO_1, T::Int, V(0)),
        SaveKey(BIMBARO_2, T::Int, V(1)),
        UnlockKind(UNLOCKED_BIMBARO),
        SaveKey(STROBO, T::Int, V(NO_ITEM)),
        UnlockKind(UNLOCKED_STROBO),
        SaveKey(BUMPER_FRONT, T::Int, V(NO_ITEM)),
        UnlockKind(UNLOCKED_F_BUMPER),
        SaveKey(BUMPER_REAR, T::Int, V(NO_ITEM)),
        UnlockKind(UNLOCKED_R_BUMPER),
        SaveKey(SDD, T::Bool, V(false)),
        SaveKey(SDD_UNLOCKED, T::Bool, V(false), eDurability::Full),
        SaveKey(SHD_UPGRADED, T::Bool, V(false), eDurability::Full),
        SaveKey(STEER, T::Int, V(0)),
        SaveKey(REVERSE_CONTROL, T::Bool, V(true)),
        SaveKey(QUALITY, T::Int, V(DEFAULT_QUALITY)),
        SaveKey(MUTE, T::Bool, V(false)),
        SaveKey(SPION, T::Bool, V(false)),
        SaveKey(NOTIFICATION, T::Bool, V(true)),
        SaveKey(PLAYER_NAME, T::Text, V(std::string(DEFAULT_PLAYER_NAME))),
        SaveKey(INCOME, T::Int, V(0)),
        SaveKey(DISTANCE, T::Float, V(0.f)),
        SaveKey(PASSENGER, T::Int, V(0)),
        SaveKey(PLAYTIMEHOUR, T::Int, V(0)),
        SaveKey(PLAYTIMEMINUTE, T::Int, V(0)),
        SaveKey(PLAYTIMESECOND, T::Int, V(0)),
        SaveKey(MONEYSPENT, T::Int, V(0)),
        SaveKey(MONEY, T::Int, V(DEFAULT_MONEY), eDurability::Full),
        SaveKey(FREE_GIFT, T::Text, std::nullopt),
        SaveKey(CLOUD_SECRET, T::Text, std::nullopt, eDurability::Full),
        {PersistedKey::eStore::Save, START, false, std::nullopt, std::nullopt, eDurability::Normal},
        SettingKey(LOCALIZATION, T::Int, V(0)),
        SettingKey(START_CITY, T::Text, V(std::string(DEFAULT_START_CITY))),
        SettingKey(INTERSTITIAL_COUNT, T::Int, std::nullopt),
        SettingKey(RATE, T::Text, V(std::string())),
        SettingKey(DENDA_TILANG, T::Int, V(DEFAULT_DENDA_TILANG)),
        SettingKey(BIAYA_TOLL, T::Int, V(DEFAULT_BIAYA_TOLL)),
        SettingKey(TOTAL_PLAYTIME, T::Text, std::nullopt),
        SettingKey(NOGPGS, T::Int, std::nullopt),
        SettingKey(YESGPGS, T::Int, std::nullopt),
        SettingKey(FULLSCREEN, T::Int, V(0)),
    };
    return keys;
}

// ---- Resume snapshot --------------------------------------------------------

engine::Vector3 EasySaveManager::LastPosition() {
    // The origin is also a possible real position, so this result alone does not show that a drive
    // was saved; ask HasLastPosition first.
    return SaveStore::LoadVector3(LAST_POS, engine::Vector3(0.f));
}
void EasySaveManager::SetLastPosition(const engine::Vector3& position) {
    SaveStore::SaveVector3(LAST_POS, position);
}
// True only for a pose that can be taken up, not merely for a stored one. A refused pose stays in
// the store and is judged again at the next call.
bool EasySaveManager::HasLastPosition() {
    if (!SaveStore::Exists(LAST_POS)) return false;
    const std::string problem = PoseProblem();
    if (problem.empty()) return true;
    engine::Log::Warning("the saved drive cannot be resumed: ", problem,
                         "; the drive starts at the start point");
    return false;
}

engine::Quaternion EasySaveManager::LastRotation() {
    // The identity rotation, with w first, matches PoseProblem, which lets an absent rotation pass
    // as upright.
    return SaveStore::LoadQuaternion(LAST_ROT, engine::Quaternion(1.f, 0.f, 0.f, 0.f));
}
void EasySaveManager::SetLastRotation(const engine::Quaternion& rotation) {
    SaveStore::SaveQuaternion(LAST_ROT, rotation);
}

float EasySaveManager::Fuel() {
    const float litres = SaveStore::LoadFloat(LAST_FUEL, DEFAULT_FUEL);
    // isfinite has to be asked as well as the limit so that NaN is clearly refused. The limit is
    // on the magnitude, so it also catches large negative values.
    if (std::isfinite(litres) && std::fabs(litres) <= FUEL_LIMIT) return litres;
    engine::Log::Warning("stored fuel ", engine::FormatValue(engine::StoredValue(litres)),
                         " l is beyond any tank; the drive starts with ", DEFAULT_FUEL, " l");
    return DEFAULT_FUEL;
}
void EasySaveManager::SetFuel(float litres) {
    SaveStore::SaveFloat(LAST_FUEL, litres);
}

std::string EasySaveManager::LastMap() {
    return SaveStore::LoadString(LAST_MAP, DEFAULT_LAST_MAP);
}
void EasySaveManager::SetLastMap(std::string_view map) {
    SaveStore::SaveString(LAST_MAP, map);
}

std::string EasySaveManager::Start_Location() {
    return SaveStore::LoadString(START_SESSION, "");
}
void EasySaveManager::SetStart_Location(std::string_view location) {
    SaveStore::SaveString(START_SESSION, location);
}

// Ends the session completely: besides the pose and the trip's counters, the start location and
// the last bimbaro go too. Fuel and map are left, so they carry over into the next drive.
void EasySaveManager::DeleteLastSessionAtTripEnd() {
    // The group lasts to the end of the function and holds the deletes together, so that a stop
    // between them does not leave half a session behind.
    engine::SaveGroup group;
    for (const char* key : {LAST_POS, LAST_ROT, LAST_DISTANCE, LAST_PASSENGER, LAST_BIMBARO, START_SESSION})
        SaveStore::Delete(key);
}

// Removes the pose, so HasLastPosition turns false, but unlike the trip's end it keeps
// START_SESSION and LAST_BIMBARO.
void EasySaveManager::DeleteLastSessionFromLobby() {
    engine::SaveGroup group;
    for (const char* key : {LAST_POS, LAST_ROT, LAST_DISTANCE, LAST_PASSENGER})
        SaveStore::Delete(key);
}

// ---- Garage -------------------------------------------------------------------

int EasySaveManager::Livery() {
    // Returns the stored id as it is, without asking whether the item is unlocked; only the strobo
    // getter below does that.
    return SaveStore::LoadInt(LIVERY, 0);
}
void EasySaveManager::SetLivery(int id) {
    SaveStore::SaveInt(LIVERY, id);
}
int EasySaveManager::Velg() {
    return SaveStore::LoadInt(VELG, 0);
}
void EasySaveManager::SetVelg(int id) {
    SaveStore::SaveInt(VELG, id);
}
int EasySaveManager::Klakson() {
    return SaveStore::LoadInt(KLAKSON, 0);
}
void EasySaveManager::SetKlakson(int id) {
    SaveStore::SaveInt(KLAKSON, id);
}
int EasySaveManager::BimbaroA() {
    return SaveStore::LoadInt(BIMBARO_1, 0);
}
void EasySaveManager::SetBimbaroA(int id) {
    SaveStore::SaveInt(BIMBARO_1, id);
}
int EasySaveManager::BimbaroB() {
    // Falls back to 1 where the first slot falls back to 0, so a new player starts with two
    // different items.
    return SaveStore::LoadInt(BIMBARO_2, 1);
}
void EasySaveManager::SetBimbaroB(int id) {
    SaveStore::SaveInt(BIMBARO_2, id);
}

// Reports the strobo only while it is owned: with 2 stored but not unlocked the answer is -1. The
// stored 2 is kept, so it takes effect as soon as that item is unlocked.
int EasySaveManager::USED_STROBO() {
    if (!SaveStore::Exists(STROBO)) return NO_ITEM;
    const int id = SaveStore::LoadInt(STROBO, NO_ITEM);
    return IsStroboUnlocked(id) ? id : NO_ITEM;
}
void EasySaveManager::SetUSED_STROBO(int id) {
    SaveStore::SaveInt(STROBO, id);
}

int EasySaveManager::FRONT_BUMPER() {
    // The fallback is NO_ITEM rather than 0, because 0 would fit the first bumper to a bus that
    // has none.
    return SaveStore::LoadInt(BUMPER_FRONT, NO_ITEM);
}
void EasySaveManager::SetFRONT_BUMPER(int id) {
    SaveStore::SaveInt(BUMPER_FRONT, id);
}
int EasySaveManager::REAR_BUMPER() {
    return SaveStore::LoadInt(BUMPER_REAR, NO_ITEM);
}
void EasySaveManager::SetREAR_BUMPER(int id) {
    SaveStore::SaveInt(BUMPER_REAR, id);
}

// The choice in use and the right to use it are separate keys. This one does not look at
// SDD_Unlocked, so a caller that needs both has to ask both.
bool EasySaveManager::IsSDD() {
    return SaveStore::LoadBool(SDD, false);
}
void EasySaveManager::SetIsSDD(bool sdd) {
    SaveStore::SaveBool(SDD, sdd);
}
bool EasySaveManager::SDD_Unlocked() {
    return SaveStore::LoadBool(SDD_UNLOCKED, false);
}
void EasySaveManager::SetSDD_Unlocked(bool owned) {
    SaveStore::SaveBool(SDD_UNLOCKED, owned);
}
bool EasySaveManager::SHD_Upgraded() {
    return SaveStore::LoadBool(SHD_UPGRADED, false);
}
void EasySaveManager::SetSHD_Upgraded(bool owned) {
    SaveStore::SaveBool(SHD_UPGRADED, owned);
}

// Appends the id in decimal, so id 12 gives the prefix followed by "12". Reader and writer both
// build keys here, and the prefix rule set in SetKeyClasses depends on the prefix coming first.
std::string EasySaveManager::UnlockKey(std::string_view prefix, int id) {
    std::string key(prefix);
    key += std::to_string(id);
    return key;
}

// An item without a stored entry counts as locked. That includes id 0, even though 0 is the
// default livery, velg and klakson.
bool EasySaveManager::IsUnlocked(std::string_view prefix, int id) {
    return SaveStore::LoadBool(UnlockKey(prefix, id), false);
}

// Writing false stores an explicit "locked" rather than deleting the key; IsUnlocked reads both
// the same way.
void EasySaveManager::SetUnlocked(std::string_view prefix, int id, bool owned) {
    SaveStore::SaveBool(UnlockKey(prefix, id), owned);
}

// This and the wrappers below tie each item kind to its own prefix, so the same id in two kinds
// never shares a key.
bool EasySaveManager::IsLiveryUnlocked(int id) {
    return IsUnlocked(UNLOCKED_LIVERY, id);
}
bool EasySaveManager::IsVelgUnlocked(int id) {
    return IsUnlocked(UNLOCKED_VELG, id);
}
bool EasySaveManager::IsKlaksonUnlocked(int id) {
    return IsUnlocked(UNLOCKED_KLAKSON, id);
}
bool EasySaveManager::IsBimbaroUnlocked(int id) {
    return IsUnlocked(UNLOCKED_BIMBARO, id);
}
bool EasySaveManager::IsStroboUnlocked(int id) {
    return IsUnlocked(UNLOCKED_STROBO, id);
}
bool EasySaveManager::IsFBumperUnlocked(int id) {
    return IsUnlocked(UNLOCKED_F_BUMPER, id);
}
bool EasySaveManager::IsRBumperUnlocked(int id) {
    return IsUnlocked(UNLOCKED_R_BUMPER, id);
}
void EasySaveManager::SetLiveryUnlocked(int id, bool owned) {
    SetUnlocked(UNLOCKED_LIVERY, id, owned);
}
void EasySaveManager::SetVelgUnlocked(int id, bool owned) {
    SetUnlocked(UNLOCKED_VELG, id, owned);
}
void EasySaveManager::SetKlaksonUnlocked(int id, bool owned) {
    SetUnlocked(UNLOCKED_KLAKSON, id, owned);
}
void EasySaveManager::SetBimbaroUnlocked(int id, bool owned) {
    SetUnlocked(UNLOCKED_BIMBARO, id, owned);
}
void EasySaveManager::SetStroboUnlocked(int id, bool owned) {
    SetUnlocked(UNLOCKED_STROBO, id, owned);
}
void EasySaveManager::SetFBumperUnlocked(int id, bool owned) {
    SetUnlocked(UNLOCKED_F_BUMPER, id, owned);
}
void EasySaveManager::SetRBumperUnlocked(int id, bool owned) {
    SetUnlocked(UNLOCKED_R_BUMPER, id, owned);
}

// ---- Settings -----------------------------------------------------------------

int EasySaveManager::SteerInput() {
    return InRange(STEER, SaveStore::LoadInt(STEER, 0), STEER_METHODS, 0);
}
// Stored without a range check; SteerInput catches a bad method when it is read.
void EasySaveManager::SetSteerInput(int method) {
    SaveStore::SaveInt(STEER, method);
}
bool EasySaveManager::ReverseControl() {
    // On by default, so the fallback must be true: a false here would switch it off for players
    // who never touched the option.
    return SaveStore::LoadBool(REVERSE_CONTROL, true);
}
void EasySaveManager::SetReverseControl(bool reverse) {
    SaveStore::SaveBool(REVERSE_CONTROL, reverse);
}
int EasySaveManager::Quality() {
    // Accepts 0 to 2 and falls back to the middle level, both for a missing entry and for one out
    // of range.
    return InRange(QUALITY, SaveStore::LoadInt(QUALITY, DEFAULT_QUALITY), QUALITY_LEVELS, DEFAULT_QUALITY);
}
void EasySaveManager::SetQuality(int level) {
    SaveStore::SaveInt(QUALITY, level);
}
bool EasySaveManager::Mute() {
    return SaveStore::LoadBool(MUTE, false);
}
void EasySaveManager::SetMute(bool mute) {
    SaveStore::SaveBool(MUTE, mute);
}
bool EasySaveManager::Spion() {
    return SaveStore::LoadBool(SPION, false);
}
void EasySaveManager::SetSpion(bool show) {
    SaveStore::SaveBool(SPION, show);
}
bool EasySaveManager::Notification() {
    return SaveStore::LoadBool(NOTIFICATION, true);
}
void EasySaveManager::SetNotification(bool wanted) {
    SaveStore::SaveBool(NOTIFICATION, wanted);
}
std::string EasySaveManager::PlayerName() {
    return SaveStore::LoadString(PLAYER_NAME, DEFAULT_PLAYER_NAME);
}
void EasySaveManager::SetPlayerName(std::string_view name) {
    SaveStore::SaveString(PLAYER_NAME, name);
}

// ---- Statistics -----------------------------------------------------------------

int EasySaveManager::Income() {
    return SaveStore::LoadInt(INCOME, 0);
}
// Replaces the total instead of adding to it, as do SetDistance and SetPassenger, so the caller
// has to pass the new sum. AddMoneySpent and AddPlayTime do the adding themselves.
void EasySaveManager::SetIncome(int coins) {
    SaveStore::SaveInt(INCOME, coins);
}
float EasySaveManager::Distance() {
    return SaveStore::LoadFloat(DISTANCE, 0.f);
}
void EasySaveManager::SetDistance(float distance) {
    SaveStore::SaveFloat(DISTANCE, distance);
}
int EasySaveManager::Passenger() {
    return SaveStore::LoadInt(PASSENGER, 0);
}
void EasySaveManager::SetPassenger(int passengers) {
    SaveStore::SaveInt(PASSENGER, passengers);
}

std::chrono::seconds EasySaveManager::PlayTime() {
    // AddPlayTime writes the three counters together, so a missing seconds counter means no drive
    // has been recorded yet.
    if (!SaveStore::Exists(PLAYTIMESECOND)) return std::chrono::seconds(0);
    const int hours = SaveStore::LoadInt(PLAYTIMEHOUR, 0);
    const int minutes = SaveStore::LoadInt(PLAYTIMEMINUTE, 0);
    const int seconds = SaveStore::LoadInt(PLAYTIMESECOND, 0);
    engine::Log::Info(hours, " ", minutes, " ", seconds);
    // Only a hand-edited store holds a negative counter; it counts as none.
    return std::chrono::hours(std::max(hours, 0)) + std::chrono::minutes(std::max(minutes, 0)) +
           std::chrono::seconds(std::max(seconds, 0));
}

// Splits one drive into hours, minutes and seconds and adds each part to its own running counter.
void EasySaveManager::AddPlayTime(std::chrono::nanoseconds span) {
    if (span < std::chrono::nanoseconds::zero()) {
        engine::Log::Warning("play time: a drive of negative length (the clock went back?) adds nothing");
        return;
    }
    // Cut to whole seconds, so a drive of 59.9 s adds 59 and one shorter than a second adds
    // nothing.
    const std::int64_t total = std::chrono::duration_cast<std::chrono::seconds>(span).count();
    // Worked through for 7384 s: 7384 / 3600 gives 2 hours, 7384 / 60 = 123 and 123 % 60 gives 3
    // minutes, 7384 % 60 gives 4 seconds.
    const std::int64_t hours = total / 3600 % 24;
    const std::int64_t minutes = total / 60 % 60;
    const std::int64_t seconds = total % 60;
    // Three counters of one span: a kill between them must not count part of it.
    engine::SaveGroup group;
    // Nothing is carried from one counter to the next: 50 stored minutes plus 30 stay 80. PlayTime
    // still gets the right total because it converts each counter to a duration before adding them
    // up.
    SaveStore::SaveInt(PLAYTIMEHOUR, SaturatingAdd(SaveStore::LoadInt(PLAYTIMEHOUR, 0), hours));
    SaveStore::SaveInt(PLAYTIMEMINUTE, SaturatingAdd(SaveStore::LoadInt(PLAYTIMEMINUTE, 0), minutes));
    SaveStore::SaveInt(PLAYTIMESECOND, SaturatingAdd(SaveStore::LoadInt(PLAYTIMESECOND, 0), seconds));
}

int EasySaveManager::MoneySpent() {
    return SaveStore::LoadInt(MONEYSPENT, 0);
}
void EasySaveManager::AddMoneySpent(int coins) {
    // A read followed by a write, held at the int limit: 2147483600 plus 100 is stored as
    // 2147483647.
    SaveStore::SaveInt(MONEYSPENT, SaturatingAdd(SaveStore::LoadInt(MONEYSPENT, 0), coins));
}

// ---- Stored settings ------------------------------------------------------------

std::string EasySaveManager::StartCity() {
    // Lives in StoredSettings, not SaveStore, so the session deletes above do not reach it and a
    // SaveGroup does not hold its writes.
    return StoredSettings::GetString(START_CITY, DEFAULT_START_CITY);
}
void EasySaveManager::SetStartCity(std::string_view city) {
    StoredSettings::SetString(START_CITY, city);
}
int EasySaveManager::DendaTilang() {
    return StoredSettings::GetInt(DENDA_TILANG, DEFAULT_DENDA_TILANG);
}
int EasySaveManager::BiayaToll() {
    return StoredSettings::GetInt(BIAYA_TOLL, DEFAULT_BIAYA_TOLL);
}

void EasySaveManager::SetKeyClasses() {
    // Coins and what they bought are worth a flush to the disk per write
    // (they change a few times a drive); the rest is written often (every
    // checkpoint) and may lose its last write to a power cut.
    for (const PersistedKey& key : PersistedKeys()) {
        // Skipping Normal entries relies on that being how SaveStore treats a key it was told
        // nothing about.
        if (key.store != PersistedKey::eStore::Save || key.durability == engine::eDurability::Normal)
            continue;
        // A family of unlock keys is matched by its prefix, which covers ids added later; a single
        // key such as MONEY is matched exactly, so other keys that begin the same way are not
        // drawn in.
        if (key.itemKind)
            SaveStore::SetDurabilityForPrefix(key.key, key.durability);
        else
            SaveStore::SetDurability(key.key, key.durability);
    }
}
