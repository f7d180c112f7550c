#pragma once
// The record the cloud keeps for a player: the coin balance, what the
// garage has unlocked and the two bodies. Field names are the record's JSON
// keys, in the order the record is written; each list holds 1 for an
// unlocked item and 0 for a locked one, by item number.
//
// Reading a record that came back from the cloud trusts nothing: keys the
// record does not know are ignored and missing ones read as empty, but a
// field of the wrong kind, a number beyond 32 bits or a list longer than
// MAX_LIST_ENTRIES refuses the whole record, which is then not applied.

#include "engine/storage/StoredValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How many items of each kind the garage has, for reading its unlock keys.
struct GarageSizes {
    int liveries = 0;
    int velgs = 0;
    int frontBumpers = 0;
    int rearBumpers = 0;
    int strobes = 0;
    int klaksons = 0;
    int bimbaros = 0;
};

// One save-store write of a restore.
struct SaveWrite {
    std::string key;
    engine::StoredValue value;
};

struct GameDataRead;

class GameData {
public:
    // No garage has anywhere near this many items of a kind; a longer list
    // is a damaged or hostile record, not one to store key by key.
    static constexpr std::size_t MAX_LIST_ENTRIES = 1024;

    std::int32_t player_money = 0;
    std::vector<std::int32_t> player_liveries;
    std::int32_t player_upgrade_shd = 0;
    std::int32_t player_buy_sdd = 0;
    std::vector<std::int32_t> player_velg;
    std::vector<std::int32_t> player_bumper_depan;
    std::vector<std::int32_t> player_bumper_belakang;
    std::vector<std::int32_t> player_strobe;
    std::vector<std::int32_t> player_klakson;
    std::vector<std::int32_t> player_bimbaro;

    // What the upload sends: the stored balance ("Money", 10000 when
    // absent), the bodies, and for each kind the unlocked list of the
    // garage's items, the free ones (livery, rim and horn 0, tunes 0 and 1)
    // always 1.
    static GameData FromSaveStore(const GarageSizes& sizes);

    // Compact JSON, keys in field order: {"player_money":10000,"player_liveries":[1,0],...}
    std::string ToJson() const;
    static GameDataRead FromJson(std::string_view json);

    // The save-store writes that applying the record makes, in order: the
    // balance as it is (not held to the wallet's cap; the wallet holds it
    // when it reads it), the two bodies, then for every entry of every list
    // its unlock key, true exactly when the entry is 1. Keys past a list's
    // end are not touched, so items a shorter record does not know stay as
    // they are.
    std::vector<SaveWrite> UnlockWrites() const;
    // Makes those writes as one transaction: a kill part-way leaves the
    // save as it was. False, with a logged error, when they did not land.
    bool Apply() const;

    bool operator==(const GameData&) const = default;
};

struct GameDataRead {
    std::optional<GameData> data;
    std::string problem; // why the record was refused
};
