#pragma once
// Where a layer of an animator is: its state, how far through it (in whole
// plays of the clip: 0 start, 1 end, past 1 while a clip holds or loops)
// and the clip's length.

#include <string>

namespace engine {

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0.f;
    float length = 0.f;
    float speed = 1.f; // effective, the animator's and the state's together
    bool loop = false;
    bool IsName(const std::string& state) const { return name == state; }
};

} // namespace engine
