/*
 * Runs day and night as a loop of timer steps. SetDay and SetNight raise their event, apply their
 * look and, with the cycle on, call StartTransition, which chooses the targets and schedules
 * SetTransition. The step that brings `blend` to `targetBlend` calls FinishTransition, which
 * enters the opposite state and so begins the next round. With the cycle off, neither state
 * schedules a fade.
 */
#include "game/Manager/SkyManager.h"

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

#include <limits>

eDAY_STATE SkyManager::TimeState() {
    SkyManager* sky = _Instance.Get();
    return sky ? sky->timeState : eDAY_STATE::NONE;
}

void SkyManager::OnCreate() {
    _Instance = this;
    if (!sky) sky = engine::RenderSettings::skybox;
    RegisterOperation("SetDay", &SkyManager::SetDay);
    RegisterOperation("SetNight", &SkyManager::SetNight);
}

void SkyManager::OnStart() {
    if (startBlend >= 1.f) {
        SetNight();
        return;
    }
    SetDay();
    if (startBlend <= 0.f) return;
    // SetDay has already raised its event and chosen the dusk's targets, so only the look is moved
    // on. A start of 0.5 puts each ambient colour channel at 0.705, halfway from 1 to 0.41.
    blend = startBlend;
    WriteBlend(blend);
    const auto part = [this](const engine::Color& day, const engine::Color& night) {
        return Toward(day, night, startBlend);
    };
    engine::RenderSettings::ambientLight = part(defaultAmbientColor, nightAmbientColor);
    SetSpriteColor(part(defaultSpriteColor, spriteNightColor));
    if (dayNightCycle) {
        // Replaces the timer SetDay has just started, which would wait out the whole day before
        // its first step.
        CancelInvoke(&SkyManager::SetTransition);
        InvokeRepeating(&SkyManager::SetTransition, refreshRate, refreshRate);
    }
}

void SkyManager::OnUpdate() {
    // Written every frame, so a `blend` changed between two timer steps reaches the material too.
    WriteBlend(blend);
}

void SkyManager::SetDay() {
    timeState = eDAY_STATE::DAY;
    waitDuration = dayDuration;
    // Handlers already see DAY in `timeState`, while `blend` still holds its earlier value.
    OnDay.Raise();
    blend = 0.f;
    WriteBlend(0.f);
    if (dayNightCycle) StartTransition();
    SetSpriteColor(defaultSpriteColor);
    // The day's ambient is only ever approached: the dusk that follows
    // has just set its target to the night's.
    engine::RenderSettings::ambientLight =
        Toward(engine::RenderSettings::ambientLight, targetAmbient, ColourStep());
}

void SkyManager::SetNight() {
    timeState = eDAY_STATE::NIGHT;
    waitDuration = nightDuration;
    OnNight.Raise();
    blend = 1.f;
    WriteBlend(1.f);
    if (dayNightCycle) StartTransition();
    SetSpriteColor(spriteNightColor);
    // Set outright, unlike the day's ambient, so the night begins at its exact colour.
    engine::RenderSettings::ambientLight = nightAmbientColor;
}

void SkyManager::StartTransition() {
    if (timeState == eDAY_STATE::DAY) {
        targetAmbient = nightAmbientColor;
        targetSpriteColor = spriteNightColor;
        transitionMultiplier = 1.f;
        targetBlend = 1.f;
    } else {
        targetAmbient = defaultAmbientColor;
        targetSpriteColor = defaultSpriteColor;
        transitionMultiplier = -1.f;
        targetBlend = 0.f;
    }
    almostFinish = false;
    // One fade at a time.
    CancelInvoke(&SkyManager::SetTransition);
    InvokeRepeating(&SkyManager::SetTransition, waitDuration, refreshRate);
}

void SkyManager::SetTransition() {
    // A fade of no length is over in one step.
    const float step = transitionDuration > 0.f ? refreshRate / transitionDuration : 1.f;
    blend = engine::Math::Clamp(blend + step * transitionMultiplier, 0.f, 1.f);
    WriteBlend(blend);
    const float k = ColourStep();
    engine::RenderSettings::ambientLight = Toward(engine::RenderSettings::ambientLight, targetAmbient, k);
    SetSpriteColor(Toward(SpriteColor(), targetSpriteColor, k));
    // Exact comparison works because the clamp ends on precisely 0 or 1, the two values
    // StartTransition gives the target. The default step of 1/120 needs about 120 steps.
    if (blend == targetBlend) {
        // Cancelled before finishing, since the next state may start its own timer under the same
        // method. With the cycle off, this is what ends the steps.
        CancelInvoke(&SkyManager::SetTransition);
        FinishTransition();
        return;
    }
    // Towards day the target is 0 and the quotient infinite: the dawn is
    // announced with its first step.
    const float progress = targetBlend != 0.f ? blend / targetBlend
                           : blend > 0.f      ? std::numeric_limits<float>::infinity()
                                              : 0.f;
    // A dusk announces itself once, just past 0.7. A fade finished in a single step has returned
    // above and raises no OnAlmost.
    if (progress > ALMOST_AT && !almostFinish) SetAlmost();
}

void SkyManager::FinishTransition() {
    if (timeState == eDAY_STATE::NIGHT)
        SetDay();
    else
        SetNight();
}

void SkyManager::SetAlmost() {
    almostFinish = true;
    OnAlmost.Raise();
}

engine::Color SkyManager::Toward(const engine::Color& c, const engine::Color& target, float k) {
    return {c.r + (target.r - c.r) * k, c.g + (target.g - c.g) * k, c.b + (target.b - c.b) * k,
            c.a + (target.a - c.a) * k};
}

// The share of the remaining distance covered per step, so colours slow down as they near the
// target. The defaults give 2.5/120, about 0.021, which leaves some 8% of the distance after 120
// steps.
float SkyManager::ColourStep() const {
    if (transitionDuration <= 0.f) return 1.f;
    return engine::Math::Clamp(refreshRate * COLOUR_RATE / transitionDuration, 0.f, 1.f);
}

void SkyManager::WriteBlend(float value) {
    if (sky) sky->SetFloat(BLEND, value);
}

engine::Color SkyManager::SpriteColor() const {
    return spriteMat ? spriteMat->GetColor() : defaultSpriteColor;
}

void SkyManager::SetSpriteColor(const engine::Color& color) {
    if (spriteMat) spriteMat->SetColor(color);
}
