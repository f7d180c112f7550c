#pragma once
// The desktop advert: the game's own cross-promotion card, full screen
// over everything. A poster drawn in code (an evening sky over a city's
// towers, the coach crossing a bridge, the game's name and slogan), the
// countdown in the corner, then the close button and the reward's note.
// The desktop advert service makes one for each advert it shows.

namespace engine {
class AdvertCard;
}

namespace content {

class AdvertCardBuilder {
public:
    // An inactive card on its own canvas above every other.
    static engine::AdvertCard* Build();
};

} // namespace content
