#pragma once
// The full-screen card of a desktop advert: it covers the game, counts the
// seconds down in its corner and then offers its close button. Closing
// ends the advert; the reward is earned once the countdown has run out.
// The art around it is the scene builder's; without one the backend makes
// a plain card (AdvertCard::BuildPlain).
//
//   Hidden --Open--> Counting --countdown over--> Closable --Close--> Hidden
//
// Counts on real time, so a paused game does not hold the card up.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>

namespace engine {

class Button;
class SceneObject;
class TextLabel;

class AdvertCard : public Component {
public:
    Ref<TextLabel> countdownLabel; // the whole seconds left
    Ref<SceneObject> countdownGO;  // hidden with the countdown
    Ref<Button> closeButton;       // shown once the countdown is over; wired to Close
    Ref<SceneObject> rewardNote;   // optional: shown with the close button

    // Shows the card for `seconds`; `onClosed` hears whether the reward was earned.
    void Open(float seconds, std::function<void(bool rewarded)> onClosed);
    // The close button; also ends the advert early from code (the platform's
    // back key), without the reward.
    void Close();
    bool Counting() const { return counting_; }
    float Remaining() const { return remaining_; }

    void OnUpdate() override;

    // A card of plain panels on its own canvas, inactive, for runs without art.
    static AdvertCard* BuildPlain();

private:
    void ShowCountdown();

    float remaining_ = 0.f;
    bool counting_ = false;
    bool open_ = false;
    int shownSeconds_ = -1;
    std::function<void(bool)> onClosed_;
};

} // namespace engine
