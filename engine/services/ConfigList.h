#pragma once
// A configuration value that lists several things, comma separated
// ("coins_500k, coins_1m"): each part trimmed of blanks, empty parts kept
// so that a reader can refuse "a,,b" if it must.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::vector<std::string> SplitConfigList(std::string_view text);
// The parts that are not empty.
std::vector<std::string> ConfigListItems(std::string_view text);

} // namespace engine
