#pragma once
// Plays a character's animator states by number: passengers, the
// conductor and the police officer each list their state names in
// `clipName`, and game code asks for an index (a passenger climbs with 2
// and sits with 3). `defaultClip` plays whenever the character is enabled,
// which is where a pooled character takes up its pose again.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
}

class NPCAnimation : public engine::Component {
public:
    std::vector<std::string> clipName;
    int defaultClip = 0;
    engine::Ref<engine::Animator> anim; // found on the same object at creation

    NPCAnimation();
    // Switches to the state named at `index`; an index the list does not
    // hold is logged and changes nothing.
    void Play(int index);
    void CrossFade(int index, float duration);

    void OnCreate() override;
    void OnEnable() override;

private:
    const std::string* StateAt(int index) const;
};
