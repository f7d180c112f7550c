#pragma once
// A frame-rate counter and the debug switches of a test build: the AI
// drivers', gates' and passengers' sensing rays are drawn through it only
// when it exists and has debugging on.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <any>
#include <cstdint>
#include <vector>

namespace engine {
class SceneObject;
class TextLabel;
} // namespace engine

enum class eLogType { TYPE_DEFAULT = 0, TYPE_ERROR = 1, TYPE_WARNING = 2 };

class MiscManager : public engine::Component {
public:
    static constexpr const char* FPS_PREFIX = "FPS: ";

    static inline engine::Ref<MiscManager> _Instance;

    int frameCount = 0;
    float dt = 0.f;
    float fps = 0.f;
    float updateRate = 4.f; // read-outs a second
    engine::Ref<engine::TextLabel> fpsLabel;
    bool isFPS = false;
    bool isDebug = false;

    struct DebugRay {
        engine::Vector3 start;
        engine::Vector3 direction;
        engine::Color colour;
    };
    // The rays asked for in this frame, for a debug view to draw.
    std::vector<DebugRay> rays;

    static void DrawRay(const engine::Vector3& start, const engine::Vector3& direction,
                        const engine::Color& colour);
    // Kept for callers' sake; writes nothing.
    static void DebugLog(const std::any& message, eLogType type);
    static void ToggleObject(engine::SceneObject* object);

    void OnCreate() override;
    void OnUpdate() override;

private:
    std::int64_t raysFrame_ = -1;
};
