#pragma once
// The driving HUD as the drive core needs it so far: its static events and
// the passenger labels. The controls, dialogs and the trip result screen
// fill in this class with the HUD.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class TextLabel;
}

class UIManager : public engine::Component {
public:
    using TreeEventHandler = engine::Event<>::Handler;
    using QualityEventHandler = engine::Event<int>::Handler;
    using ControlEventHandler = engine::Event<bool>::Handler;
    using MuteEventHandler = engine::Event<bool>::Handler;
    using TerminalEventHandler = engine::Event<>::Handler;

    static inline engine::Ref<UIManager> Instance;

    static inline engine::Event<> OnTreeToggle;
    static inline engine::Event<int> OnQualitySet;
    static inline engine::Event<bool> OnReverse;
    static inline engine::Event<bool> OnMute;
    // The player closed the trip result.
    static inline engine::Event<> OnContinue;

    engine::Ref<engine::TextLabel> passengerLabel;
    engine::Ref<engine::TextLabel> passengerLabel2;

    // Both labels show the seated passengers; the seats call this each time one is taken.
    void UpdatePassengerLabel();

    void OnCreate() override { Instance = this; }
};
