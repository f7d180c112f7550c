/*
 * Builds one object tree per lamp: a post at the lamp's head, and under it a switched-off light
 * object holding the glowing head, the pool on the road and the point light. Meshes and materials
 * come from one shared set made on first use. The post stays inactive until its StreetLamp knows
 * which object to switch.
 */
#include "content/city/StreetLamps.h"

#include "content/meshes/WorldTextures.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/EnvironmentElement/StreetLamp.h"

#include <cmath>
#include <memory>
#include <string>

namespace content {

namespace {

using engine::Color;
using engine::SceneObject;

// Sodium-warm, as Indonesian streets are lit.
constexpr Color LAMP_COLOUR{1.f, 0.78f, 0.5f, 1.f};

struct LampArt {
    std::shared_ptr<engine::Mesh> head, pool;
    std::shared_ptr<engine::Material> glow, light;
};

// The static is filled on the first call and kept for the program's life, so each lamp in every
// later Build points at the same meshes and materials. Changing one of these materials changes all
// lamps.
const LampArt& Art() {
    static const LampArt art = [] {
        LampArt a;
        // The lamp's lens, just under the housing of the post's mesh.
        a.head = engine::Primitives::Box({0.32f, 0.04f, 0.62f});
        a.head->name = "Lamp head";
        a.pool = engine::Primitives::Plane(StreetLamps::POOL_SIZE, StreetLamps::POOL_SIZE);
        a.pool->name = "Lamp pool";
        a.glow = engine::Material::Create("Lit");
        a.glow->name = "Lamp glow";
        a.glow->SetColor({0.2f, 0.2f, 0.2f, 1.f});
        a.glow->SetColor("_EmissionColor", {1.f, 0.9f, 0.7f, 1.f});
        a.light = engine::Material::Create("Particle");
        a.light->name = "Lamp pool";
        a.light->renderMode = engine::eRenderMode::Additive;
        // Before the other see-through things, all pools together.
        a.light->renderQueue = -1;
        a.light->SetTexture("_MainTex", WorldTextures::LightPoolTexture());
        // Additive blending adds this to the road's own colour, so the lamp colour is cut to about
        // a third: green 0.78 becomes about 0.27.
        a.light->SetColor({LAMP_COLOUR.r * 0.34f, LAMP_COLOUR.g * 0.34f, LAMP_COLOUR.b * 0.34f, 1.f});
        return a;
    }();
    return art;
}

} // namespace

// An empty list still returns a group, with no children.
SceneObject* StreetLamps::Build(SceneObject& parent, const std::vector<CityLamp>& lamps) {
    const LampArt& art = Art();
    SceneObject* group = SceneObject::Create("Street lamps", &parent);
    for (std::size_t i = 0; i < lamps.size(); ++i) {
        const CityLamp& l = lamps[i];
        SceneObject* post = SceneObject::Create("Lamp " + std::to_string(i), group);
        post->GetTransform().SetPosition(l.head);
        // The arm reaches from the post to the head.
        const engine::Vector3 reach = l.head - l.base;
        // A head straight above its base gives no direction, so within a centimetre the post keeps
        // its default rotation. Otherwise the yaw is measured from +z: a reach along +x gives 90
        // degrees.
        if (reach.x * reach.x + reach.z * reach.z > 1e-4f)
            post->GetTransform().SetEulerAngles(
                {0.f, engine::Math::RAD2DEG * std::atan2(reach.x, reach.z), 0.f});
        // Kept inactive while its parts are added, so that StreetLamp does not go active before
        // its lamp is set.
        post->SetActive(false);
        SceneObject* lit = SceneObject::Create("Light", post);
        auto* head = SceneObject::Create("Head", lit)->AddComponent<engine::MeshRenderer>();
        head->SetMesh(art.head);
        head->materials = {art.glow};
        SceneObject* poolObject = SceneObject::Create("Pool", lit);
        // On the road under the head, a hair above it.
        poolObject->GetTransform().SetPosition({l.head.x, l.base.y + 0.04f, l.head.z});
        auto* pool = poolObject->AddComponent<engine::MeshRenderer>();
        pool->SetMesh(art.pool);
        pool->materials = {art.light};
        auto* light = lit->AddComponent<engine::Light>();
        light->type = engine::eLightType::Point;
        light->color = LAMP_COLOUR;
        light->intensity = LIGHT_INTENSITY;
        light->range = LIGHT_RANGE;
        // Starts dark even once the post is active; StreetLamp holds this object to switch it.
        lit->SetActive(false);
        post->AddComponent<StreetLamp>()->lamp = lit;
        post->SetActive(true);
    }
    return group;
}

} // namespace content
