#pragma once
// The drive's slow day and night. The sky holds its state, fades the sky
// material's "_Blend" between the day (0) and night (1) looks step by step
// on a repeating game-time timer, moves the scene's ambient light and the
// flat scenery sprites' colour along with it, and tells the street lamps
// when night or day has come and when a fade is nearly done.
//
// A scene holds one sky: this, or the WeatherManager built on it.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <memory>

namespace engine {
class Material;
}

enum class eDAY_STATE { DAY = 0, NIGHT = 1, NONE = 2 };

class SkyManager : public engine::Component {
public:
    using OnDayChangedEventListener = engine::Event<>::Handler;

    static constexpr const char* BLEND = "_Blend";
    // The fraction of a dusk after which its end is announced.
    static constexpr float ALMOST_AT = 0.7f;
    // How far the ambient and sprite colours move each step, relative to
    // the step's share of the fade.
    static constexpr float COLOUR_RATE = 2.5f;

    static inline engine::Ref<SkyManager> _Instance;

    static inline engine::Event<> OnNight;
    static inline engine::Event<> OnDay;
    // A fade is almost over (near the end of a dusk, at the start of a dawn).
    static inline engine::Event<> OnAlmost;

    std::shared_ptr<engine::Material> sky; // the scene's sky, taken at creation
    float blend = 0.f;                     // 0 day, 1 night
    bool dayNightCycle = false;
    bool isCalculate = false; // clouds still fading in (the weather's)
    bool almostFinish = false;
    engine::Color nightAmbientColor{0.41f, 0.41f, 0.41f, 1.f};
    engine::Color defaultAmbientColor{1.f, 1.f, 1.f, 1.f};
    float refreshRate = 1.f;          // seconds between two steps
    float dayDuration = 60.f;         // the day holds this long before dusk
    float nightDuration = 60.f;       // the night holds this long before dawn
    float transitionDuration = 120.f; // nominal length of a dusk or dawn
    eDAY_STATE timeState = eDAY_STATE::DAY;
    engine::Color targetAmbient{0.f, 0.f, 0.f, 0.f};
    engine::Color targetSpriteColor{0.f, 0.f, 0.f, 0.f};
    float transitionMultiplier = 1.f; // +1 towards night, -1 towards day
    float waitDuration = 1.f;         // before the first step of the next fade
    float targetBlend = 1.f;
    std::shared_ptr<engine::Material> spriteMat; // shared by the flat scenery sprites
    engine::Color spriteNightColor{0.2f, 0.2f, 0.2f, 1.f};
    engine::Color defaultSpriteColor{1.f, 1.f, 1.f, 1.f};
    // Where the sky starts: 0 with the day, 1 with the night, between them
    // part-way through a dusk whose next step follows a step's time later
    // (a test drive or a screenshot at dusk).
    float startBlend = 0.f;

    // NONE when the scene has no sky.
    static eDAY_STATE TimeState();

    void SetDay();
    void SetNight();
    void StartTransition();
    // One step of the running fade; the weather holds it while clouds are in.
    virtual void SetTransition();
    void FinishTransition();
    void SetAlmost();

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

protected:
    // c + (target - c) x k on all four channels.
    static engine::Color Toward(const engine::Color& c, const engine::Color& target, float k);
    // How far one step moves a colour towards its target.
    float ColourStep() const;
    // Writes the sky material's mix.
    void WriteBlend(float value);
    engine::Color SpriteColor() const;
    void SetSpriteColor(const engine::Color& color);
};
