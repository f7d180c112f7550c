#pragma once
// The advert networks' object: the first network's controller, which
// survives scene changes (a later one destroys itself), and the second
// network's manager, with their unit ids, game id and test flag from the
// configuration ("ads.*", docs/services.md). On the desktop the advert
// service shows the game's own card (AdvertCardBuilder).

namespace engine {
class SceneObject;
}

class AdMobController;

namespace content {

class AdvertsPrefab {
public:
    static AdMobController* Build(engine::SceneObject* parent = nullptr);
};

} // namespace content
