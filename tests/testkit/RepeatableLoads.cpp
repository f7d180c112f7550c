// Linked into every test executable.
//
// Scene loads are paced by the wall clock: a slice of building per frame.
// Under a loaded machine (ctest -j, a sanitizer build) a city then comes in
// a frame or two later than on a quiet one, the traffic lights and spawners
// start at another game time, and a drive takes another course. Tests count
// each step at a fixed cost instead, so that a test repeats itself on any
// machine and in any checkout.

#include "engine/core/SceneManager.h"

namespace {

struct RepeatableLoads {
    RepeatableLoads() { engine::SceneManager::SetDefaultNominalStepMs(2.0); }
};

const RepeatableLoads repeatableLoads;

} // namespace
