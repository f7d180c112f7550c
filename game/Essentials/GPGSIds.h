#pragma once
// Ids of the game service's achievements and leaderboards. The real values
// belong to the studio's service account; ServicesPrefab sets them from the
// configuration ("games.id.<name>"), and these defaults are the names the
// desktop service knows them by.

#include <string>

class GPGSIds {
public:
    // Fed by the garage: liveries bought...
    static inline std::string achievement_bus_enthusiast = "achievement_bus_enthusiast";
    static inline std::string achievement_bus_mania = "achievement_bus_mania";
    // ...rims and bumpers bought...
    static inline std::string achievement_accessories_enthusiast = "achievement_accessories_enthusiast";
    static inline std::string achievement_accessories_mania = "achievement_accessories_mania";
    // ...and Bimbaro tunes bought.
    static inline std::string achievement_bimbaro_mania = "achievement_bimbaro_mania";
    // Unlocked by the wallet once the lifetime spending passes its mark.
    static inline std::string achievement_big_spender = "achievement_big_spender";
    // Fed by the trip result: the distance driven...
    static inline std::string achievement_beginner_bus_driver = "achievement_beginner_bus_driver";
    static inline std::string achievement_serious_bus_driver = "achievement_serious_bus_driver";
    static inline std::string achievement_experienced_bus_driver = "achievement_experienced_bus_driver";
    // ...and the passengers carried.
    static inline std::string achievement_newbie_driver = "achievement_newbie_driver";
    static inline std::string achievement_senior_driver = "achievement_senior_driver";
    static inline std::string achievement_elite_driver = "achievement_elite_driver";
    // The lifetime totals, reported at each sign-in.
    static inline std::string leaderboard_distance_leader = "leaderboard_distance_leader";
    static inline std::string leaderboard_income_leader = "leaderboard_income_leader";
    static inline std::string leaderboard_passengers_leader = "leaderboard_passengers_leader";
};
