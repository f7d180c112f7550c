/*
 * Runs the card from opening to closing: Open resets the state and shows the object, OnUpdate
 * counts down and swaps the countdown for the close button, and Close hides the card and reports
 * the result. The reward hangs on counting_: a Close while it is still set earns none. The linked
 * widgets may be unset and are then skipped.
 */
#include "engine/services/AdvertCard.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/AnchoredRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiImage.h"

#include <cmath>
#include <string>
#include <utility>

namespace engine {

void AdvertCard::Open(float seconds, std::function<void(bool)> onClosed) {
    onClosed_ = std::move(onClosed);
    remaining_ = seconds > 0.f ? seconds : 0.f;
    // Zero or negative seconds skip the countdown: the card opens closable, with the reward
    // already earned.
    counting_ = remaining_ > 0.f;
    open_ = true;
    // No real count is -1, so the label is written even when it starts at the number shown last.
    shownSeconds_ = -1;
    Owner().SetActive(true);
    if (closeButton) closeButton->Owner().SetActive(!counting_);
    if (rewardNote) rewardNote->SetActive(!counting_);
    if (countdownGO) countdownGO->SetActive(counting_);
    ShowCountdown();
}

void AdvertCard::Close() {
    // A second Close does nothing, so the handler runs at most once per Open.
    if (!open_) return;
    open_ = false;
    const bool rewarded = !counting_;
    counting_ = false;
    Owner().SetActive(false);
    // The holder may destroy the card from its handler.
    std::function<void(bool)> onClosed = std::move(onClosed_);
    // A moved-from std::function may hold anything, so it is emptied explicitly.
    onClosed_ = nullptr;
    if (onClosed) onClosed(rewarded);
}

void AdvertCard::OnUpdate() {
    if (!counting_) return;
    remaining_ -= Time::UnscaledDeltaTime();
    if (remaining_ <= 0.f) {
        remaining_ = 0.f;
        counting_ = false;
        if (countdownGO) countdownGO->SetActive(false);
        if (closeButton) closeButton->Owner().SetActive(true);
        if (rewardNote) rewardNote->SetActive(true);
    }
    ShowCountdown();
}

void AdvertCard::ShowCountdown() {
    // Rounded up: 4.2 seconds left show as 5, and 0 appears only when the time is up.
    const int seconds = static_cast<int>(std::ceil(remaining_));
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    if (countdownLabel) countdownLabel->text = std::to_string(seconds);
}

AdvertCard* AdvertCard::BuildPlain() {
    Canvas* canvas = UiBuilder::AddCanvas("Advert card", 1000);
    SceneObject* root = &canvas->Owner();
    UiImage* back = UiBuilder::AddImage(root, "Backdrop", {0.5f, 0.5f}, {0, 0}, {1280, 720}, {},
                                        Color(0.05f, 0.06f, 0.09f, 1.f));
    back->GetRect()->Stretch();
    UiBuilder::AddLabel(root, "Title", {0.5f, 0.5f}, {0, 40}, {900, 80}, "ADVERTISEMENT", 48.f);
    TextLabel* count = UiBuilder::AddLabel(root, "Countdown", {1, 1}, {-70, -60}, {80, 80}, "5", 40.f);
    // Shares its corner with the countdown; Open and OnUpdate show one or the other.
    Button* close =
        UiBuilder::AddButton(root, "Close", {1, 1}, {-70, -60}, {80, 80}, "X", Color(0.9f, 0.9f, 0.9f, 1.f));
    auto* card = root->AddComponent<AdvertCard>();
    card->countdownLabel = count;
    card->countdownGO = &count->Owner();
    card->closeButton = close;
    close->onClick.AddSceneListener(card, &AdvertCard::Close);
    root->SetActive(false);
    return card;
}

} // namespace engine
