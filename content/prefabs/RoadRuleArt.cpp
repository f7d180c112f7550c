/*
 * Supplies the shared materials, meshes and animator controllers for barriers, signals, crossings
 * and lamps, and assembles lamps from them. Each resource is made on first request and kept in a
 * function-local static, so later callers get the same object, and a change made to it shows
 * wherever it is used. Meshes go through Cached, which looks them up by a text key. Lamp builds on
 * the rest: it creates a face and a glow and passes each to Draw with the mesh and material of its
 * colour.
 */
#include "content/prefabs/RoadRuleArt.h"

#include "content/meshes/MeshUpload.h"
#include "content/meshes/RoadRuleMeshes.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

#include <cmath>
#include <map>

namespace content {

using engine::Color;
using engine::Vector3;

namespace {

Color LampColor(eLampColor c) {
    switch (c) {
    case eLampColor::Red:
        return Color(1.f, 0.12f, 0.08f);
    case eLampColor::Amber:
        return Color(1.f, 0.62f, 0.05f);
    case eLampColor::Green:
        return Color(0.1f, 1.f, 0.45f);
    }
    // Reached when the value is none of the three named colours, which gives a white lamp.
    return Color::White();
}

// A soft round spot, bright in the middle and fading to nothing.
std::shared_ptr<engine::Texture> GlowTexture() {
    static const auto texture = [] {
        const int n = 64;
        engine::Image image(n, n, {0, 0, 0, 0});
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Maps the pixel's centre to the range -1 to 1: x = 0 gives about -0.984 and x =
                // 63 about 0.984, so the spot is symmetrical about the middle of the image.
                const float dx = (static_cast<float>(x) + 0.5f) / n * 2.f - 1.f;
                const float dy = (static_cast<float>(y) + 0.5f) / n * 2.f - 1.f;
                const float r = std::sqrt(dx * dx + dy * dy);
                // Corners lie beyond radius 1, where the base would be negative and pow with a
                // fractional exponent would give NaN, so they are set to 0 first. Halfway out, 0.5
                // to the power 1.6 is about 0.33, an alpha of 84.
                const float a = r >= 1.f ? 0.f : std::pow(1.f - r, 1.6f);
                image.Set(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(a * 255.f))});
            }
        return engine::Texture::FromImage(std::move(image));
    }();
    return texture;
}

// Returns the mesh kept under the key and calls make only when there is none yet. The key has to
// name everything that shapes the mesh, or two shapes would share one entry. Each call site passes
// its own lambda type and so has its own map. The returned reference stays valid as entries are
// added, because std::map does not move its elements.
template <class Make> const std::shared_ptr<engine::Mesh>& Cached(const std::string& key, Make make) {
    static std::map<std::string, std::shared_ptr<engine::Mesh>> meshes;
    auto& mesh = meshes[key];
    if (!mesh) mesh = MeshUpload::ToMesh(make(), key);
    return mesh;
}

// A one-shot turn about z from one angle to the other in ARM_SECONDS. Zero slopes at both keys
// make the arm start and stop gently instead of at full speed.
std::shared_ptr<engine::AnimationClip> Swing(const char* name, const char* path, float from, float to) {
    auto clip = engine::AnimationClip::Create(name, false);
    engine::AnimationCurve angle;
    angle.AddKey({0.f, from, 0.f, 0.f});
    angle.AddKey({RoadRuleArt::ARM_SECONDS, to, 0.f, 0.f});
    clip->SetCurve(path, "localEulerAngles.z", angle);
    return clip;
}

} // namespace

const std::shared_ptr<engine::Material>& RoadRuleArt::Material() {
    static const auto material = [] {
        auto m = engine::Material::Create("Lit");
        m->name = "Road rules";
        return m;
    }();
    return material;
}

const std::shared_ptr<engine::Material>& RoadRuleArt::LampMaterial(eLampColor color) {
    static std::map<eLampColor, std::shared_ptr<engine::Material>> materials;
    auto& m = materials[color];
    if (!m) {
        m = engine::Material::Create("Lit");
        m->name = "Lamp";
        m->SetColor(LampColor(color));
        // The same colour is set as emission, so the lamp looks lit without depending on the light
        // that falls on it.
        m->SetColor("_EmissionColor", LampColor(color));
    }
    return m;
}

const std::shared_ptr<engine::Material>& RoadRuleArt::GlowMaterial(eLampColor color) {
    static std::map<eLampColor, std::shared_ptr<engine::Material>> materials;
    auto& m = materials[color];
    if (!m) {
        m = engine::Material::Create("Unlit");
        m->name = "Lamp glow";
        // Additive blending adds the glow to what is behind it, so the dark rim of the spot leaves
        // no visible edge.
        m->renderMode = engine::eRenderMode::Additive;
        m->doubleSided = true;
        m->SetTexture("_MainTex", GlowTexture());
        const Color c = LampColor(color);
        // Scaled to 0.8 to soften the halo, since in additive blending a darker colour adds less
        // light: red becomes 0.8, 0.096, 0.064.
        m->SetColor(Color(c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, 1.f));
    }
    return m;
}

const std::shared_ptr<engine::Mesh>& RoadRuleArt::Arm(float length) {
    // The length enters the key in rounded hundredths, so 3.456 gives "Arm 346". Lengths that
    // round alike share the mesh built for the first of them.
    return Cached("Arm " + std::to_string(std::lround(length * 100.f)),
                  [length] { return RoadRuleMeshes::StripedArm(length); });
}
const std::shared_ptr<engine::Mesh>& RoadRuleArt::BarrierPost() {
    return Cached("Barrier post", [] { return RoadRuleMeshes::BarrierPost(1.f); });
}
const std::shared_ptr<engine::Mesh>& RoadRuleArt::TollBooth() {
    return Cached("Toll booth", [] { return RoadRuleMeshes::TollBooth(); });
}
const std::shared_ptr<engine::Mesh>& RoadRuleArt::SignalHead() {
    return Cached("Signal head", [] { return RoadRuleMeshes::SignalHead(); });
}
const std::shared_ptr<engine::Mesh>& RoadRuleArt::SignalPole(float height, float reach) {
    // Both sizes count in rounded tenths: height 5.5 and reach 3 give "Signal pole 55x30". The "x"
    // keeps the two numbers apart, as 5 and 51 would otherwise read like 55 and 1.
    return Cached("Signal pole " + std::to_string(std::lround(height * 10.f)) + "x" +
                      std::to_string(std::lround(reach * 10.f)),
                  [height, reach] { return RoadRuleMeshes::SignalPole(height, reach); });
}
const std::shared_ptr<engine::Mesh>& RoadRuleArt::LampDisc() {
    return Cached("Lamp", [] { return RoadRuleMeshes::LampDisc(1.f); });
}
const std::shared_ptr<engine::Mesh>& RoadRuleArt::Glow() {
    return Cached("Glow", [] { return RoadRuleMeshes::GlowQuad(1.f); });
}
const std::shared_ptr<engine::Mesh>& RoadRuleArt::CrossingPost() {
    return Cached("Crossing post", [] { return RoadRuleMeshes::CrossingPost(1.1f); });
}
const std::shared_ptr<engine::Mesh>& RoadRuleArt::Locomotive() {
    return Cached("Locomotive", [] { return RoadRuleMeshes::Locomotive(); });
}
const std::shared_ptr<engine::Mesh>& RoadRuleArt::Cart() {
    return Cached("Cart", [] { return RoadRuleMeshes::Cart(); });
}

const std::shared_ptr<engine::AnimatorController>& RoadRuleArt::TollArm() {
    static const auto controller = [] {
        auto c = engine::AnimatorController::Create();
        c->AddParameter("multiplier", engine::eParameterType::Float, 1.f);
        c->AddState("Down", nullptr);
        // The playing speed is read from "multiplier", which starts at 1, so code that holds the
        // animator can change the swing's pace without another clip.
        c->AddState("Gate", Swing("Gate", "", 0.f, ARM_UP_DEGREES)).speedParameter = "multiplier";
        return c;
    }();
    return controller;
}

const std::shared_ptr<engine::AnimatorController>& RoadRuleArt::CrossingArm() {
    static const auto controller = [] {
        auto c = engine::AnimatorController::Create();
        c->AddParameter("multiplier", engine::eParameterType::Float, 1.f);
        c->AddParameter("boolBlink", engine::eParameterType::Bool, 0.f);
        // Layer 0: the arm, up until it is first lowered.
        auto up = engine::AnimationClip::Create("Up", false);
        engine::AnimationCurve raised;
        // Two equal keys hold the arm at its raised angle for the length of the clip.
        raised.AddKey({0.f, ARM_UP_DEGREES, 0.f, 0.f});
        raised.AddKey({0.1f, ARM_UP_DEGREES, 0.f, 0.f});
        up->SetCurve(CROSSING_ARM, "localEulerAngles.z", raised);
        c->AddState("Up", up);
        // Runs from raised to level, the reverse of the toll arm's clip of the same name, so
        // playing it forward lowers this arm.
        c->AddState("Gate", Swing("Gate", CROSSING_ARM, ARM_UP_DEGREES, 0.f)).speedParameter = "multiplier";
        // Layer 1: the two red lamps on the post, lit in turn.
        c->AddLayer("Lamps");
        auto dark = engine::AnimationClip::Create("Dark", false);
        engine::AnimationCurve off;
        off.AddKey({0.f, 0.f, 0.f, 0.f});
        off.AddKey({0.1f, 0.f, 0.f, 0.f});
        // Both lamps are driven to 0 here as well, so that leaving Blink in the middle of a flash
        // does not leave one lit.
        dark->SetCurve(BLINK_LEFT, "active", off);
        dark->SetCurve(BLINK_RIGHT, "active", off);
        auto blink = engine::AnimationClip::Create("Blink", true);
        engine::AnimationCurve left, right;
        // The switch takes place within the last 0.001 s before half time. Without the extra key
        // at half - edge the value would slide from 1 to 0 over the whole half period.
        const float half = BLINK_PERIOD * 0.5f, edge = 0.001f;
        left.AddKey({0.f, 1.f, 0.f, 0.f});
        left.AddKey({half - edge, 1.f, 0.f, 0.f});
        left.AddKey({half, 0.f, 0.f, 0.f});
        left.AddKey({BLINK_PERIOD, 0.f, 0.f, 0.f});
        // The mirror image of the left curve: 0 in the first half and 1 in the second, so one lamp
        // goes on as the other goes off.
        right.AddKey({0.f, 0.f, 0.f, 0.f});
        right.AddKey({half - edge, 0.f, 0.f, 0.f});
        right.AddKey({half, 1.f, 0.f, 0.f});
        right.AddKey({BLINK_PERIOD, 1.f, 0.f, 0.f});
        blink->SetCurve(BLINK_LEFT, "active", left);
        blink->SetCurve(BLINK_RIGHT, "active", right);
        blink->SetLength(BLINK_PERIOD);
        c->AddState("Dark", dark, 1);
        c->AddState("Blink", blink, 1);
        // Both transitions follow the one bool, so setting it starts the blinking and clearing it
        // returns to Dark, apart from the arm's layer.
        c->AddTransition("Dark", "Blink", 1).When(engine::eConditionMode::If, "boolBlink");
        c->AddTransition("Blink", "Dark", 1).When(engine::eConditionMode::IfNot, "boolBlink");
        return c;
    }();
    return controller;
}

// Adds a renderer with one material to the object and returns it for further settings. A null
// material falls back to the shared "Road rules" one.
engine::MeshRenderer* RoadRuleArt::Draw(engine::SceneObject& object, std::shared_ptr<engine::Mesh> mesh,
                                        const std::shared_ptr<engine::Material>& material) {
    auto* r = object.AddComponent<engine::MeshRenderer>();
    r->SetMesh(std::move(mesh));
    r->materials = {material ? material : Material()};
    return r;
}

// Makes an empty parent at the given place with two children, and returns that parent, so
// switching it off hides face and glow together.
engine::SceneObject* RoadRuleArt::Lamp(engine::SceneObject& parent, const std::string& name, eLampColor color,
                                       const Vector3& at, float radius) {
    engine::SceneObject* lamp = engine::SceneObject::Create(name, &parent);
    lamp->GetTransform().SetLocalPosition(at);
    engine::SceneObject* face = engine::SceneObject::Create("Face", lamp);
    // The disc mesh is made once at size 1 and scaled here, so lamps of every radius share it.
    face->GetTransform().SetLocalScale(Vector3(radius, radius, 1.f));
    auto* lit = Draw(*face, LampDisc(), LampMaterial(color));
    lit->castShadows = false;
    engine::SceneObject* glow = engine::SceneObject::Create("Glow", lamp);
    // Set off from the face along local z so that the two flat pieces do not lie in one plane and
    // flicker.
    glow->GetTransform().SetLocalPosition(Vector3(0.f, 0.f, 0.03f));
    // The halo's scale is ten times the face's: a radius of 0.1 scales the face by 0.1 and the
    // glow by 1.
    glow->GetTransform().SetLocalScale(Vector3(radius * 10.f, radius * 10.f, 1.f));
    auto* halo = Draw(*glow, Glow(), GlowMaterial(color));
    // The halo stands for light and not for a solid thing, so it neither throws a shadow nor is
    // darkened by one.
    halo->castShadows = false;
    halo->receiveShadows = false;
    return lamp;
}

} // namespace content
