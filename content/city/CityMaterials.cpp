/*
 * Builds the render materials for the city's surfaces, all from the Lit shader and differing only
 * in name, texture and colour. Create returns new material objects on each call, placed by the
 * numeric value of eCitySurface, while the textures they share live in static slots and are
 * generated on first need. Scenery stands apart from that list: it is one material for the whole
 * run.
 */
#include "content/city/CityMaterials.h"

#include "content/meshes/ProceduralTextures.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace content {

namespace {

// The slot is the caller's static, taken by reference, so filling it here is what spares later
// calls the work of generating the image.
std::shared_ptr<engine::Texture> Cached(std::shared_ptr<engine::Texture>& slot, engine::Image (*make)(),
                                        const char* name) {
    if (!slot) {
        slot = engine::Texture::FromImage(make());
        slot->name = name;
    }
    return slot;
}

// A null texture leaves _MainTex unset, so markings and props have no image of their own.
std::shared_ptr<engine::Material> Textured(const char* name, std::shared_ptr<engine::Texture> texture,
                                           const engine::Color& color = engine::Color::White()) {
    auto m = engine::Material::Create("Lit");
    m->name = name;
    if (texture) m->SetTexture("_MainTex", std::move(texture));
    m->SetColor(color);
    return m;
}

} // namespace

std::vector<std::shared_ptr<engine::Material>> CityMaterials::Create() {
    static std::shared_ptr<engine::Texture> asphalt, kerb, paving, grass, facade, tower;
    // Slots start null; a surface added to the enum needs its own Set call below, or its entry
    // stays null.
    std::vector<std::shared_ptr<engine::Material>> m(static_cast<std::size_t>(CITY_SURFACE_COUNT));
    auto Set = [&](eCitySurface s, std::shared_ptr<engine::Material> material) {
        m[static_cast<std::size_t>(s)] = std::move(material);
    };
    Set(eCitySurface::Asphalt, Textured("Asphalt", Cached(asphalt, &ProceduralTextures::Asphalt, "Asphalt")));
    Set(eCitySurface::Marking, Textured("Marking", nullptr, engine::Color(0.93f, 0.93f, 0.9f)));
    Set(eCitySurface::Kerb, Textured("Kerb", Cached(kerb, &ProceduralTextures::KerbStripes, "Kerb")));
    Set(eCitySurface::Sidewalk, Textured("Sidewalk", Cached(paving, &ProceduralTextures::Paving, "Paving")));
    Set(eCitySurface::Ground, Textured("Ground", Cached(grass, &ProceduralTextures::Grass, "Grass")));
    Set(eCitySurface::Facade, Textured("Facade", Cached(facade, &ProceduralTextures::Facade, "Facade")));
    Set(eCitySurface::Tower, Textured("Tower", Cached(tower, &ProceduralTextures::TowerGlass, "Tower")));
    Set(eCitySurface::Props, Textured("Props", nullptr));
    return m;
}

const std::shared_ptr<engine::Material>& CityMaterials::Scenery() {
    // Every caller gets this same object, so a change made through it shows in all cities.
    static const std::shared_ptr<engine::Material> scenery = Textured("Roadside trees", nullptr);
    return scenery;
}

} // namespace content
