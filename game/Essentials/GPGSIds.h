#pragma once
// Ids of the game service's achievements and leaderboards. The real values
// belong to the studio's service account and come from the configuration;
// these defaults are the names the desktop service knows them by.

#include <string>

class GPGSIds {
public:
    static inline std::string achievement_big_spender = "achievement_big_spender";
};
