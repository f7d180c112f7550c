#pragma once
// What the road rules' furniture is drawn and animated with, made once and
// shared: the meshes on the GPU, the one material for the furniture, the
// lit lamps' glowing materials (red, amber, green, and a soft additive
// glow round each), and the animator controllers of the toll booth's arm
// (its "Gate" state lifts it) and the crossing's arms ("Gate" lowers them;
// "boolBlink" flashes their red lamps in turn).

#include "engine/core/Math.h"

#include <memory>
#include <string>

namespace engine {
class AnimatorController;
class Material;
class Mesh;
class MeshRenderer;
class SceneObject;
} // namespace engine

namespace content {

enum class eLampColor { Red, Amber, Green };

class RoadRuleArt {
public:
    static constexpr float ARM_SECONDS = 2.5f;    // a toll or crossing arm's swing
    static constexpr float ARM_UP_DEGREES = 84.f; // how far it lifts
    static constexpr float BLINK_PERIOD = 1.f;    // the crossing's lamps, each lit half of it
    // The crossing arm's blinking lamps, under the arm's object.
    static constexpr const char* BLINK_LEFT = "Lamp L";
    static constexpr const char* BLINK_RIGHT = "Lamp R";
    // The crossing's swinging arm, under the same object.
    static constexpr const char* CROSSING_ARM = "Arm";

    static const std::shared_ptr<engine::Material>& Material();
    static const std::shared_ptr<engine::Material>& LampMaterial(eLampColor color);
    static const std::shared_ptr<engine::Material>& GlowMaterial(eLampColor color);

    static const std::shared_ptr<engine::Mesh>& Arm(float length);
    static const std::shared_ptr<engine::Mesh>& BarrierPost();
    static const std::shared_ptr<engine::Mesh>& TollBooth();
    static const std::shared_ptr<engine::Mesh>& SignalHead();
    static const std::shared_ptr<engine::Mesh>& SignalPole(float height, float reach);
    static const std::shared_ptr<engine::Mesh>& LampDisc();
    static const std::shared_ptr<engine::Mesh>& Glow();
    static const std::shared_ptr<engine::Mesh>& CrossingPost();
    static const std::shared_ptr<engine::Mesh>& Locomotive();
    static const std::shared_ptr<engine::Mesh>& Cart();

    // The arm lifting over ARM_SECONDS; its speed by "multiplier".
    static const std::shared_ptr<engine::AnimatorController>& TollArm();
    // The arm lowering, and its lamps blinking while "boolBlink" holds.
    static const std::shared_ptr<engine::AnimatorController>& CrossingArm();

    static engine::MeshRenderer* Draw(engine::SceneObject& object, std::shared_ptr<engine::Mesh> mesh,
                                      const std::shared_ptr<engine::Material>& material = nullptr);
    // A lit lamp facing +z at `at` under `parent`: its glowing face and halo,
    // switched on and off as one object.
    static engine::SceneObject* Lamp(engine::SceneObject& parent, const std::string& name, eLampColor color,
                                     const engine::Vector3& at, float radius);
};

} // namespace content
