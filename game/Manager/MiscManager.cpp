#include "game/Manager/MiscManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/TextLabel.h"

void MiscManager::OnCreate() {
    _Instance = this;
}

void MiscManager::OnUpdate() {
    if (!isFPS) return;
    ++frameCount;
    // Real time: the pause slows game time a hundredfold, not the frames.
    dt += engine::Time::UnscaledDeltaTime();
    if (updateRate <= 0.f) return;
    const float period = 1.f / updateRate;
    if (dt > period) {
        fps = static_cast<float>(frameCount) / dt;
        // Starting the next count afresh: carrying the time over without
        // the frames in it read a steady 60 as 56.
        frameCount = 0;
        dt = 0.f;
        if (engine::TextLabel* label = fpsLabel.Get())
            label->text = FPS_PREFIX + engine::NumberFormat::Format(static_cast<double>(fps), "F2");
    }
}

void MiscManager::DrawRay(const engine::Vector3& start, const engine::Vector3& direction,
                          const engine::Color& colour) {
    MiscManager* misc = _Instance.Get();
    if (!misc || !misc->isDebug) return;
    // A ray lasts the frame it was asked for in.
    if (misc->raysFrame_ != engine::Time::FrameCount()) {
        misc->rays.clear();
        misc->raysFrame_ = engine::Time::FrameCount();
    }
    misc->rays.push_back({start, direction, colour});
}

void MiscManager::DebugLog(const std::any& /*message*/, eLogType /*type*/) {}

void MiscManager::ToggleObject(engine::SceneObject* object) {
    if (object) object->SetActive(!object->ActiveSelf());
}
