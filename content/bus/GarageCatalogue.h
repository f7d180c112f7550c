#pragma once
// What the garage offers, in the order that gives each item its number, as
// the lobby's bus and the drive's bus both hold it: the liveries (the
// built-in ones, then the player's own), the rims' cells of the rim atlas,
// the bumpers, and the counts of horns, tunes and strobe patterns. A stored
// choice means the same part in the lobby and on the road because both
// take their lists from here.

#include "engine/core/Math.h"

#include <memory>
#include <vector>

namespace engine {
class Texture;
}

namespace content {

class GarageCatalogue {
public:
    // Built in, then the player's own (read once per run).
    static int LiveryCount();
    // One texture per livery. The built-in ones beyond the first are
    // painted when first worn (PaintLivery), to keep the start quick.
    static const std::vector<std::shared_ptr<engine::Texture>>& Liveries();
    static void PaintLivery(engine::Texture& texture, int number);
    // The texture offset that puts each rim's cell on the wheels.
    static std::vector<engine::Vector2> RimOffsets();
    static int KlaksonCount();
    static int BimbaroCount();
    static int StroboCount();
};

} // namespace content
