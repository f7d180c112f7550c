#pragma once
// Every key the game keeps in the save store and the stored settings, with
// typed static accessors: each getter gives the key's default while the key
// is absent, and reading never writes. Owners that store a key directly
// (the bus, checkpoints, the wallet) use these same constants.
//
// Setters are "Set" followed by the getter's name. Two add instead of
// replacing, and say so: AddPlayTime and AddMoneySpent.
//
// Stored numbers come back as stored. Choices (Livery, Velg, Klakson, the
// tunes, the bumpers, USED_STROBO) index the caller's asset lists, so the
// caller checks them against its list; only the two settings whose range
// is fixed here (Quality, SteerInput) are checked on reading.
//
// Unlock keys are an item kind's prefix followed by the item number in
// decimal ("livery-" and 3 make "livery-3"); build them with UnlockKey.
//
// Writes that belong together (the snapshot's deletions, the play-time
// counters) commit as one transaction, so that a kill never leaves half.

#include "engine/core/Math.h"
#include "engine/storage/StoredValue.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One key the game keeps, for the tools that list them all (--dump-save).
struct PersistedKey {
    enum class eStore { Save, Settings };
    eStore store;
    std::string key;                             // for an item kind, the unlock prefix
    bool itemKind;                               // the key is this prefix plus a decimal item number
    std::optional<engine::eStoredType> type;     // empty: any type (only its presence counts)
    std::optional<engine::StoredValue> fallback; // what an absent key reads as; empty: no default
    engine::eDurability durability;
};

class EasySaveManager {
public:
    EasySaveManager() = delete;

    // Every key of both stores, with its type, default and key class.
    static const std::vector<PersistedKey>& PersistedKeys();

    // ---- Resume snapshot of the last drive --------------------------------
    // A stored LAST_POS means a drive can be resumed. The three keys without
    // an accessor are read only while LAST_POS exists.
    static constexpr const char* LAST_POS = "lastposition";
    static constexpr const char* LAST_ROT = "lastrotation";
    static constexpr const char* LAST_DISTANCE = "lastdistance";   // real
    static constexpr const char* LAST_PASSENGER = "lastpassenger"; // integer
    static constexpr const char* LAST_BIMBARO = "lastbimbaro";     // integer
    static constexpr const char* LAST_FUEL = "lastfuel";
    static constexpr const char* LAST_MAP = "lastmap";
    static constexpr const char* START_SESSION = "startsession";

    static engine::Vector3 LastPosition(); // (0, 0, 0)
    static void SetLastPosition(const engine::Vector3& position);
    // Whether there is a drive to resume: the stored pose reads as a
    // position and a rotation (an absent rotation is upright) and, while a
    // city is loaded, stands on its ground (MapBounds.h). A pose that is
    // unreadable or off the map counts as no saved drive, so the start
    // point places the bus; the log says why, once.
    static bool HasLastPosition();
    static engine::Quaternion LastRotation(); // identity
    static void SetLastRotation(const engine::Quaternion& rotation);
    // Litres in the tank; 100 on a fresh install, which is more than a
    // standard tank holds: the gauge reads full until the level falls. A
    // stored level no tank could hold (beyond FUEL_LIMIT either way) reads
    // as 100 too, with a logged warning.
    static constexpr float FUEL_LIMIT = 1000.f;
    static float Fuel();
    static void SetFuel(float litres);
    static std::string LastMap(); // "Bandung"
    static void SetLastMap(std::string_view map);
    static std::string Start_Location(); // empty
    static void SetStart_Location(std::string_view location);

    // At every trip end (the bus): the whole snapshot and "startsession",
    // which the terminal then stores anew. The tank level and the map stay.
    static void DeleteLastSessionAtTripEnd();
    // The lobby's "delete last drive": position, rotation, distance and
    // passengers only; "lastbimbaro", "startsession", "lastfuel" and
    // "lastmap" stay.
    static void DeleteLastSessionFromLobby();

    // ---- Garage choices and ownership -------------------------------------
    static constexpr const char* LIVERY = "buslivery";
    static constexpr const char* VELG = "velg";
    static constexpr const char* KLAKSON = "klakson";
    static constexpr const char* BIMBARO_1 = "bimbaroA";
    static constexpr const char* BIMBARO_2 = "bimbaroB";
    static constexpr const char* STROBO = "strobo";
    static constexpr const char* BUMPER_FRONT = "fBumper";
    static constexpr const char* BUMPER_REAR = "rBumper";
    static constexpr const char* SDD = "sdd";
    static constexpr const char* SDD_UNLOCKED = "sddunlocked";
    static constexpr const char* SHD_UPGRADED = "shdupgraded";
    // Unlock prefixes are views, not pointers: UNLOCKED_LIVERY + id must not
    // compile into pointer arithmetic.
    static constexpr std::string_view UNLOCKED_LIVERY = "livery-";
    static constexpr std::string_view UNLOCKED_VELG = "velg-";
    static constexpr std::string_view UNLOCKED_KLAKSON = "klakson-";
    static constexpr std::string_view UNLOCKED_BIMBARO = "bimbaro-";
    static constexpr std::string_view UNLOCKED_STROBO = "strobo-";
    static constexpr std::string_view UNLOCKED_F_BUMPER = "fBumper-";
    static constexpr std::string_view UNLOCKED_R_BUMPER = "rBumper-";

    static int Livery(); // 0
    static void SetLivery(int id);
    static int Velg(); // 0
    static void SetVelg(int id);
    // The horn sound item is "Klakson-" followed by this number plus 1.
    static int Klakson(); // 0
    static void SetKlakson(int id);
    static int BimbaroA(); // 0: the tune on the first Bimbaro button
    static void SetBimbaroA(int id);
    static int BimbaroB(); // 1: the tune on the second
    static void SetBimbaroB(int id);
    // The chosen strobe variation, or -1 (none) when nothing is chosen or the
    // chosen number is not owned.
    static int USED_STROBO();
    static void SetUSED_STROBO(int id);
    static int FRONT_BUMPER(); // -1: none fitted
    static void SetFRONT_BUMPER(int id);
    static int REAR_BUMPER(); // -1: none fitted
    static void SetREAR_BUMPER(int id);
    static bool IsSDD(); // the double-decker body is chosen
    static void SetIsSDD(bool sdd);
    static bool SDD_Unlocked();
    static void SetSDD_Unlocked(bool owned);
    static bool SHD_Upgraded();
    static void SetSHD_Upgraded(bool owned);

    static std::string UnlockKey(std::string_view prefix, int id);
    // An absent unlock key reads as not owned.
    static bool IsUnlocked(std::string_view prefix, int id);
    static void SetUnlocked(std::string_view prefix, int id, bool owned);
    static bool IsLiveryUnlocked(int id);
    static bool IsVelgUnlocked(int id);
    static bool IsKlaksonUnlocked(int id);
    static bool IsBimbaroUnlocked(int id);
    static bool IsStroboUnlocked(int id);
    static bool IsFBumperUnlocked(int id);
    static bool IsRBumperUnlocked(int id);
    static void SetLiveryUnlocked(int id, bool owned = true);
    static void SetVelgUnlocked(int id, bool owned = true);
    static void SetKlaksonUnlocked(int id, bool owned = true);
    static void SetBimbaroUnlocked(int id, bool owned = true);
    static void SetStroboUnlocked(int id, bool owned = true);
    static void SetFBumperUnlocked(int id, bool owned = true);
    static void SetRBumperUnlocked(int id, bool owned = true);

    // ---- Settings chosen in the lobby and the HUD -------------------------
    static constexpr const char* STEER = "steer";
    static constexpr const char* REVERSE_CONTROL = "reverse";
    static constexpr const char* QUALITY = "quality";
    static constexpr const char* MUTE = "mute";
    static constexpr const char* SPION = "spion";
    static constexpr const char* NOTIFICATION = "notification";
    static constexpr const char* PLAYER_NAME = "playername";

    // 0 on-screen buttons, 1 steering wheel, 2 tilt; anything else stored
    // reads as 0.
    static int SteerInput();
    static void SetSteerInput(int method);
    // True: pedals at the right edge, direction control at the left.
    static bool ReverseControl(); // true
    static void SetReverseControl(bool reverse);
    // 0 low, 1 medium, 2 high; anything else stored reads as 1.
    static int Quality();
    static void SetQuality(int level);
    static bool Mute(); // false
    static void SetMute(bool mute);
    static bool Spion(); // false: the side mirror in the cabin view
    static void SetSpion(bool show);
    static bool Notification(); // true
    static void SetNotification(bool wanted);
    static std::string PlayerName(); // "- Driver Name -"
    static void SetPlayerName(std::string_view name);

    // ---- Lifetime statistics ----------------------------------------------
    static constexpr const char* INCOME = "income";
    static constexpr const char* DISTANCE = "distance";
    static constexpr const char* PASSENGER = "passenger";
    static constexpr const char* PLAYTIMEHOUR = "playtimehour";
    static constexpr const char* PLAYTIMEMINUTE = "playtimeminute";
    static constexpr const char* PLAYTIMESECOND = "playtimesecond";
    static constexpr const char* MONEYSPENT = "moneyspent";

    static int Income();
    static void SetIncome(int coins);
    static float Distance(); // the bus's scaled trip distances, summed
    static void SetDistance(float distance);
    static int Passenger();
    static void SetPassenger(int passengers);
    // Three counters, added to without a carry (minutes and seconds grow
    // past 59) and normalised on reading: 0 h 75 min 130 s reads 1:17:10.
    // Reading logs the three counters. Zero while "playtimesecond" is absent.
    static std::chrono::seconds PlayTime();
    // Adds the span's hour (0-23; whole days are dropped), minute and second
    // components to the counters. A negative span (the clock was set back
    // during a drive) adds nothing.
    static void AddPlayTime(std::chrono::nanoseconds span);
    static int MoneySpent();
    // Adds to the stored total; the total stops at the 32-bit limits.
    static void AddMoneySpent(int coins);

    // ---- Wallet, free gift, loading screen --------------------------------
    static constexpr const char* MONEY = "Money";        // the wallet's balance, 10000 when absent
    static constexpr const char* FREE_GIFT = "FreeGift"; // absent: a gift is ready
    static constexpr const char* START = "START";        // deleted when "Home" loads
    // The cloud record's recovery code (CloudSave.h); absent until the cloud
    // issues one or the player types one in. Durable: losing it locks the
    // player out of the record.
    static constexpr const char* CLOUD_SECRET = "cloudsecret";

    // ---- Keys of the stored settings (engine::StoredSettings) -------------
    static constexpr const char* LOCALIZATION = "Localization"; // 0 English (default), 1 Indonesian
    static constexpr const char* START_CITY = "StartCity";
    static constexpr const char* INTERSTITIAL_COUNT = "InterstitialCount";
    static constexpr const char* RATE = "Rate"; // "Already", "Never", "Later" or empty
    static constexpr const char* DENDA_TILANG = "DendaTilang";
    static constexpr const char* BIAYA_TOLL = "BiayaToll";
    static constexpr const char* TOTAL_PLAYTIME = "TotalPlaytime";
    static constexpr const char* NOGPGS = "NOGPGS";
    static constexpr const char* YESGPGS = "YESGPGS";
    // The desktop's window: 1 full screen (F11), 0 a window (default).
    static constexpr const char* FULLSCREEN = "fullscreen";

    static std::string StartCity(); // "Jakarta"
    static void SetStartCity(std::string_view city);
    static int DendaTilang(); // 1000 coins
    static int BiayaToll();   // 500 coins

    // Puts what was paid for (the balance, the unlock keys, the bodies) in
    // the durable key class, which survives a power cut as well as a crash.
    // Runs by itself when the game starts; calling it again changes nothing.
    static void SetKeyClasses();
};
