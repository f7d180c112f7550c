#pragma once
// The city loader of the driving scene: loads the city chosen in the lobby
// on top of it, resumes the unfinished drive once that city is in, streams
// connecting road sections in and out for the zones that ask, and tows the
// bus back to its last checkpoint (or its start point) when it is stuck or
// has left the map. A start city that cannot be driven (its
// map is faulty) stops the drive before it starts, with the reason.

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <memory>
#include <string>
#include <vector>

class MapManager : public engine::Component {
public:
    static constexpr const char* DEFAULT_START_CITY = "Jakarta";

    static inline engine::Ref<MapManager> _Instance;
    // Scenes this manager has loaded and not removed; emptied when it is disabled.
    static inline std::vector<std::string> loadedMap;

    bool loadMap = false; // enabling loads the start city (scene data)
    bool start = false;   // the scene being loaded is the start city
    std::string startMap;
    std::string targetMap = "BDG";
    std::string lastMap;
    std::shared_ptr<engine::AsyncOperation> asyncOP;
    int derekCount = 1; // tows left before one needs an advert
    // Why the drive could not start: the start city's map is faulty (its
    // `Map` says so). Empty while nothing stands in the drive's way.
    std::string refusal;

    // The empty text while no city loader is live.
    static std::string StartMap();
    // The live loader's refusal; empty while none is live or it refused nothing.
    static std::string DriveRefusal();
    // Loads a scene additively unless this manager already holds it.
    static void AddScene(const std::string& name, bool isStart);
    static void RemoveScene(const std::string& name);
    // Tows the bus to the last checkpoint (a HUD control, and a bus that
    // fell off the map): standing, in the lowest gear, the camera behind
    // it. Before any checkpoint of this drive, to the start city's start
    // point. The tow itself is free; from the second one on it is where an
    // interstitial advert would show.
    void MoveBusPosition();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Add(const std::string& name, bool isStart);
    void TowTarget(engine::Vector3& position, engine::Quaternion& rotation) const;
    // The fault a loaded city's `Map` reports, if any.
    static std::string LoadedFault(const std::string& name);
    engine::Routine LoadRoutine();
};
