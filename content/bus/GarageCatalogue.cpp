/*
 * Builds one shared list of livery textures on the first request and answers the other questions
 * from constants and functions of the modules that make the parts. A livery's number is its index
 * in that list, so PaintLivery must be given the texture and the number that belong together.
 * Every caller holds the same textures, so one painted for the lobby is painted for the drive too.
 */
#include "content/bus/GarageCatalogue.h"

#include "content/bus/PlayerLiveries.h"
#include "content/meshes/BusTextures.h"
#include "content/prefabs/BusPrefab.h"
#include "content/sounds/SoundRecipes.h"
#include "engine/render/Texture.h"

namespace content {

const std::vector<std::shared_ptr<engine::Texture>>& GarageCatalogue::Liveries() {
    static const std::vector<std::shared_ptr<engine::Texture>> liveries = [] {
        std::vector<std::shared_ptr<engine::Texture>> list;
        for (int i = 0; i < BusTextures::LIVERY_COUNT; ++i) {
            list.push_back(engine::Texture::FromImage(i == 0 ? BusTextures::Livery(0) : engine::Image(1, 1)));
            list.back()->name = "Livery " + std::to_string(i);
        }
        // The player's own pictures are numbered from LIVERY_COUNT upwards, in the order Read
        // returns them.
        for (PlayerLivery& own : PlayerLiveries::Read(PlayerLiveries::Directory())) {
            list.push_back(engine::Texture::FromImage(std::move(own.image)));
            list.back()->name = "Livery " + own.name;
        }
        return list;
    }();
    return liveries;
}

int GarageCatalogue::LiveryCount() {
    return static_cast<int>(Liveries().size());
}

// Repeated calls cost next to nothing, because a painted texture is wider than one pixel and fails
// the width test.
void GarageCatalogue::PaintLivery(engine::Texture& texture, int number) {
    // A player's picture is whole already; a built-in one is a 1 x 1 stand-in until painted.
    if (number < BusTextures::LIVERY_COUNT && texture.Width() <= 1)
        texture.SetImage(BusTextures::Livery(number));
}

std::vector<engine::Vector2> GarageCatalogue::RimOffsets() {
    std::vector<engine::Vector2> offsets;
    for (int i = 0; i < BusTextures::RIM_COUNT; ++i)
        offsets.emplace_back(BusTextures::RimOffsetU(i), BusTextures::RimOffsetV(i));
    return offsets;
}

int GarageCatalogue::KlaksonCount() {
    return sounds::KLAKSON_COUNT;
}

int GarageCatalogue::BimbaroCount() {
    return sounds::BIMBARO_COUNT;
}

int GarageCatalogue::StroboCount() {
    return BusPrefab::STROBO_VARIATIONS;
}

} // namespace content
