/*
 * Converts the player's money and unlocks between three forms: the save store, the GameData
 * members and the cloud's JSON text. FromSaveStore and ToJson lead out to an upload; FromJson and
 * Apply lead back into the save. The field tables at the top tie JSON keys to members, and lists
 * to their save keys, so that writing, reading and restoring agree. In a list the position is the
 * item's id and 1 means unlocked. FromJson reads and checks a whole record before it hands one out
 * for Apply.
 */
#include "game/Essentials/GameData.h"

#include "engine/core/Log.h"
#include "engine/storage/SaveGroup.h"
#include "engine/storage/SaveStore.h"
#include "game/Essentials/JsonHelper.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Manager/MoneyManager.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace {

// One row per list: its JSON key, the member that holds it and the prefix of its save keys. A new
// list needs a row in RecordLists, a place in ApplyOrder, a line in FromSaveStore and the counts
// of 7 raised.
struct ListField {
    const char* key;
    std::vector<std::int32_t> GameData::*list;
    std::string_view unlockPrefix;
};

// Every list, in the record's key order.
const std::array<ListField, 7>& RecordLists() {
    using E = EasySaveManager;
    static const std::array<ListField, 7> lists{{
        {"player_liveries", &GameData::player_liveries, E::UNLOCKED_LIVERY},
        {"player_velg", &GameData::player_velg, E::UNLOCKED_VELG},
        {"player_bumper_depan", &GameData::player_bumper_depan, E::UNLOCKED_F_BUMPER},
        {"player_bumper_belakang", &GameData::player_bumper_belakang, E::UNLOCKED_R_BUMPER},
        {"player_strobe", &GameData::player_strobe, E::UNLOCKED_STROBO},
        {"player_klakson", &GameData::player_klakson, E::UNLOCKED_KLAKSON},
        {"player_bimbaro", &GameData::player_bimbaro, E::UNLOCKED_BIMBARO},
    }};
    return lists;
}

// The order a restore writes the lists in.
const std::array<const ListField*, 7>& ApplyOrder() {
    // Points into RecordLists' static array, which is built once and never moves, so the pointers
    // stay valid.
    static const std::array<const ListField*, 7> order = [] {
        const auto& l = RecordLists();
        // liveries, rims, front bumpers, rear bumpers, horns, tunes, strobes
        return std::array<const ListField*, 7>{&l[0], &l[1], &l[2], &l[3], &l[5], &l[6], &l[4]};
    }();
    return order;
}

struct IntField {
    const char* key;
    std::int32_t GameData::*value;
};

const std::array<IntField, 3>& RecordInts() {
    static const std::array<IntField, 3> ints{{
        {"player_money", &GameData::player_money},
        {"player_upgrade_shd", &GameData::player_upgrade_shd},
        {"player_buy_sdd", &GameData::player_buy_sdd},
    }};
    return ints;
}

// Gives one entry for each id from 0 to count - 1; ids in `free` read as 1 whatever the store
// says. With count 3, free {0} and only id 2 unlocked, the list is 1, 0, 1; a count of 0 gives an
// empty list.
std::vector<std::int32_t> Unlocked(std::string_view prefix, int count, std::initializer_list<int> free) {
    std::vector<std::int32_t> list;
    for (int id = 0; id < count; ++id) {
        const bool isFree = std::find(free.begin(), free.end(), id) != free.end();
        list.push_back(isFree || EasySaveManager::IsUnlocked(prefix, id) ? 1 : 0);
    }
    return list;
}

void WriteList(std::string& out, const std::vector<std::int32_t>& list) {
    out += '[';
    for (std::size_t i = 0; i < list.size(); ++i) {
        // No comma before the first entry: 1, 0, 1 becomes "[1,0,1]" and an empty list "[]".
        if (i) out += ',';
        out += std::to_string(list[i]);
    }
    out += ']';
}

} // namespace

GameData GameData::FromSaveStore(const GarageSizes& sizes) {
    using E = EasySaveManager;
    GameData data;
    data.player_money = MoneyManager::Money();
    data.player_liveries = Unlocked(E::UNLOCKED_LIVERY, sizes.liveries, {0});
    data.player_upgrade_shd = E::SHD_Upgraded() ? 1 : 0;
    data.player_buy_sdd = E::SDD_Unlocked() ? 1 : 0;
    data.player_velg = Unlocked(E::UNLOCKED_VELG, sizes.velgs, {0});
    data.player_bumper_depan = Unlocked(E::UNLOCKED_F_BUMPER, sizes.frontBumpers, {});
    data.player_bumper_belakang = Unlocked(E::UNLOCKED_R_BUMPER, sizes.rearBumpers, {});
    data.player_strobe = Unlocked(E::UNLOCKED_STROBO, sizes.strobes, {});
    data.player_klakson = Unlocked(E::UNLOCKED_KLAKSON, sizes.klaksons, {0});
    data.player_bimbaro = Unlocked(E::UNLOCKED_BIMBARO, sizes.bimbaros, {0, 1});
    return data;
}

std::string GameData::ToJson() const {
    std::string out = "{\"player_money\":" + std::to_string(player_money);
    out += ",\"player_liveries\":";
    WriteList(out, player_liveries);
    out += ",\"player_upgrade_shd\":" + std::to_string(player_upgrade_shd);
    out += ",\"player_buy_sdd\":" + std::to_string(player_buy_sdd);
    for (const ListField& field : RecordLists()) {
        // Already written above, ahead of the two flags; writing it here would repeat the key.
        if (field.list == &GameData::player_liveries) continue;
        out += ",\"";
        out += field.key;
        out += "\":";
        WriteList(out, this->*field.list);
    }
    out += '}';
    return out;
}

GameDataRead GameData::FromJson(std::string_view json) {
    GameDataRead read;
    JsonLimits limits;
    // Room for all seven lists at full length, plus 1000 values for everything else in the record.
    limits.maxValues = 7 * MAX_LIST_ENTRIES + 1000;
    const JsonReadResult tree = JsonHelper::ReadUntrusted(json, limits);
    if (!tree.ok) {
        read.problem = "the record is refused: " + tree.problem;
        return read;
    }
    if (!tree.root.is_object()) {
        read.problem = "the record is refused: it is not a JSON object";
        return read;
    }
    GameData data;
    for (const IntField& field : RecordInts()) {
        const auto found = tree.root.find(field.key);
        // A missing key is no error: the field keeps its default. Keys the tables do not name are
        // ignored.
        if (found == tree.root.end()) continue;
        const auto value = JsonHelper::ReadInt32(*found);
        if (!value) {
            read.problem =
                std::string("the record is refused: ") + field.key + " is not a 32-bit whole number";
            return read;
        }
        data.*field.value = *value;
    }
    for (const ListField& field : RecordLists()) {
        const auto found = tree.root.find(field.key);
        if (found == tree.root.end()) continue;
        if (!found->is_array()) {
            read.problem = std::string("the record is refused: ") + field.key + " is not a list";
            return read;
        }
        // Checked before the entries are converted, so an overlong list costs no further work
        // here.
        if (found->size() > MAX_LIST_ENTRIES) {
            read.problem = std::string("the record is refused: ") + field.key + " has more than " +
                           std::to_string(MAX_LIST_ENTRIES) + " entries";
            return read;
        }
        std::vector<std::int32_t>& list = data.*field.list;
        for (const nlohmann::json& entry : *found) {
            const auto value = JsonHelper::ReadInt32(entry);
            if (!value) {
                read.problem = std::string("the record is refused: ") + field.key +
                               " holds an entry that is not a whole number";
                return read;
            }
            // Any 32-bit number is taken, not just 0 and 1; UnlockWrites treats all but 1 as
            // locked.
            list.push_back(*value);
        }
    }
    // Set only here, so a record refused halfway leaves read.data empty and no partial record gets
    // out.
    read.data = std::move(data);
    return read;
}

std::vector<SaveWrite> GameData::UnlockWrites() const {
    using E = EasySaveManager;
    std::vector<SaveWrite> writes;
    writes.push_back({MoneyManager::MONEY_KEY, engine::StoredValue(player_money)});
    // Only exactly 1 counts as bought: a 2 in the record is stored as false.
    writes.push_back({E::SHD_UPGRADED, engine::StoredValue(player_upgrade_shd == 1)});
    writes.push_back({E::SDD_UNLOCKED, engine::StoredValue(player_buy_sdd == 1)});
    for (const ListField* field : ApplyOrder()) {
        const std::vector<std::int32_t>& list = this->*field->list;
        // Locked items are written too, so a restore also takes away unlocks the record marks as
        // locked. Ids past the end of the list get no write and stay as they are.
        for (std::size_t id = 0; id < list.size(); ++id)
            writes.push_back({E::UnlockKey(field->unlockPrefix, static_cast<int>(id)),
                              engine::StoredValue(list[id] == 1)});
    }
    return writes;
}

bool GameData::Apply() const {
    // Opened before the first Save so that the writes are stored together or not at all.
    engine::SaveGroup restore;
    for (const SaveWrite& write : UnlockWrites())
        if (!engine::SaveStore::Save(write.key, write.value)) break; // the group is rolled back already
    if (!restore.Commit()) {
        engine::Log::Error("the cloud record could not be stored; the save is as it was");
        return false;
    }
    return true;
}
