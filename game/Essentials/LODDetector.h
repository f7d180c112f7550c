#pragma once
// A player detector that starts its detail objects in their far state:
// enabling it raises OnPlayerExit once, and from then on the bus coming
// and going raises its events as for any player detector.

#include "game/Essentials/PlayerDetector.h"

class LODDetector : public PlayerDetector {
public:
    void OnEnable() override { OnPlayerExit.Invoke(); }
};
