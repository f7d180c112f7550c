#include "game/Manager/EasySaveManager.h"

#include "engine/core/Log.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"

#include <algorithm>
#include <cstdint>
#include <limits>

using engine::SaveStore;
using engine::StoredSettings;

namespace {

constexpr float DEFAULT_FUEL = 100.f;
constexpr const char* DEFAULT_LAST_MAP = "Bandung";
constexpr const char* DEFAULT_PLAYER_NAME = "- Driver Name -";
constexpr const char* DEFAULT_START_CITY = "Jakarta";
constexpr int DEFAULT_QUALITY = 1;
constexpr int QUALITY_LEVELS = 3;
constexpr int STEER_METHODS = 3;
constexpr int NO_ITEM = -1;
constexpr int DEFAULT_DENDA_TILANG = 1000;
constexpr int DEFAULT_BIAYA_TOLL = 500;

// A counter or a total near the 32-bit limit stops there instead of
// wrapping to a negative number.
int SaturatingAdd(int stored, std::int64_t add) {
    const std::int64_t sum = static_cast<std::int64_t>(stored) + add;
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));
}

int InRange(const char* key, int value, int count, int fallback) {
    if (value >= 0 && value < count) return value;
    engine::Log::Warning("stored \"", key, "\" is ", value, ", not 0 to ", count - 1, "; using ", fallback);
    return fallback;
}

[[maybe_unused]] const bool KEY_CLASSES_SET = (EasySaveManager::SetKeyClasses(), true);

} // namespace

// ---- Resume snapshot --------------------------------------------------------

engine::Vector3 EasySaveManager::LastPosition() {
    return SaveStore::LoadVector3(LAST_POS, engine::Vector3(0.f));
}
void EasySaveManager::SetLastPosition(const engine::Vector3& position) {
    SaveStore::SaveVector3(LAST_POS, position);
}
bool EasySaveManager::HasLastPosition() {
    return SaveStore::Exists(LAST_POS);
}

engine::Quaternion EasySaveManager::LastRotation() {
    return SaveStore::LoadQuaternion(LAST_ROT, engine::Quaternion(1.f, 0.f, 0.f, 0.f));
}
void EasySaveManager::SetLastRotation(const engine::Quaternion& rotation) {
    SaveStore::SaveQuaternion(LAST_ROT, rotation);
}

float EasySaveManager::Fuel() {
    return SaveStore::LoadFloat(LAST_FUEL, DEFAULT_FUEL);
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

void EasySaveManager::DeleteLastSessionAtTripEnd() {
    for (const char* key : {LAST_POS, LAST_ROT, LAST_DISTANCE, LAST_PASSENGER, LAST_BIMBARO, START_SESSION})
        SaveStore::Delete(key);
}

void EasySaveManager::DeleteLastSessionFromLobby() {
    for (const char* key : {LAST_POS, LAST_ROT, LAST_DISTANCE, LAST_PASSENGER})
        SaveStore::Delete(key);
}

// ---- Garage -------------------------------------------------------------------

int EasySaveManager::Livery() {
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
    return SaveStore::LoadInt(BIMBARO_2, 1);
}
void EasySaveManager::SetBimbaroB(int id) {
    SaveStore::SaveInt(BIMBARO_2, id);
}

int EasySaveManager::USED_STROBO() {
    if (!SaveStore::Exists(STROBO)) return NO_ITEM;
    const int id = SaveStore::LoadInt(STROBO, NO_ITEM);
    return IsStroboUnlocked(id) ? id : NO_ITEM;
}
void EasySaveManager::SetUSED_STROBO(int id) {
    SaveStore::SaveInt(STROBO, id);
}

int EasySaveManager::FRONT_BUMPER() {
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

std::string EasySaveManager::UnlockKey(std::string_view prefix, int id) {
    std::string key(prefix);
    key += std::to_string(id);
    return key;
}

bool EasySaveManager::IsUnlocked(std::string_view prefix, int id) {
    return SaveStore::LoadBool(UnlockKey(prefix, id), false);
}

void EasySaveManager::SetUnlocked(std::string_view prefix, int id, bool owned) {
    SaveStore::SaveBool(UnlockKey(prefix, id), owned);
}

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
void EasySaveManager::SetSteerInput(int method) {
    SaveStore::SaveInt(STEER, method);
}
bool EasySaveManager::ReverseControl() {
    return SaveStore::LoadBool(REVERSE_CONTROL, true);
}
void EasySaveManager::SetReverseControl(bool reverse) {
    SaveStore::SaveBool(REVERSE_CONTROL, reverse);
}
int EasySaveManager::Quality() {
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
    if (!SaveStore::Exists(PLAYTIMESECOND)) return std::chrono::seconds(0);
    const int hours = SaveStore::LoadInt(PLAYTIMEHOUR, 0);
    const int minutes = SaveStore::LoadInt(PLAYTIMEMINUTE, 0);
    const int seconds = SaveStore::LoadInt(PLAYTIMESECOND, 0);
    engine::Log::Info(hours, " ", minutes, " ", seconds);
    // Only a hand-edited store holds a negative counter; it counts as none.
    return std::chrono::hours(std::max(hours, 0)) + std::chrono::minutes(std::max(minutes, 0)) +
           std::chrono::seconds(std::max(seconds, 0));
}

void EasySaveManager::AddPlayTime(std::chrono::nanoseconds span) {
    if (span < std::chrono::nanoseconds::zero()) {
        engine::Log::Warning("play time: a drive of negative length (the clock went back?) adds nothing");
        return;
    }
    const std::int64_t total = std::chrono::duration_cast<std::chrono::seconds>(span).count();
    const std::int64_t hours = total / 3600 % 24;
    const std::int64_t minutes = total / 60 % 60;
    const std::int64_t seconds = total % 60;
    SaveStore::SaveInt(PLAYTIMEHOUR, SaturatingAdd(SaveStore::LoadInt(PLAYTIMEHOUR, 0), hours));
    SaveStore::SaveInt(PLAYTIMEMINUTE, SaturatingAdd(SaveStore::LoadInt(PLAYTIMEMINUTE, 0), minutes));
    SaveStore::SaveInt(PLAYTIMESECOND, SaturatingAdd(SaveStore::LoadInt(PLAYTIMESECOND, 0), seconds));
}

int EasySaveManager::MoneySpent() {
    return SaveStore::LoadInt(MONEYSPENT, 0);
}
void EasySaveManager::AddMoneySpent(int coins) {
    SaveStore::SaveInt(MONEYSPENT, SaturatingAdd(SaveStore::LoadInt(MONEYSPENT, 0), coins));
}

// ---- Stored settings ------------------------------------------------------------

std::string EasySaveManager::StartCity() {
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
    SaveStore::SetDurability(MONEY, engine::eDurability::Full);
    SaveStore::SetDurability(SDD_UNLOCKED, engine::eDurability::Full);
    SaveStore::SetDurability(SHD_UPGRADED, engine::eDurability::Full);
    for (std::string_view prefix : {UNLOCKED_LIVERY, UNLOCKED_VELG, UNLOCKED_KLAKSON, UNLOCKED_BIMBARO,
                                    UNLOCKED_STROBO, UNLOCKED_F_BUMPER, UNLOCKED_R_BUMPER})
        SaveStore::SetDurabilityForPrefix(prefix, engine::eDurability::Full);
}
