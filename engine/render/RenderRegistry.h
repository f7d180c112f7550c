#pragma once
// The enabled cameras, renderers, lights and particle systems, in the order
// they were enabled. Components add themselves when enabled and leave when
// disabled (which also happens before destruction), so nothing here dangles.

#include <algorithm>
#include <vector>

namespace engine {

class Camera;
class MeshRenderer;
class Light;
class Projector;
class ParticleSystem;

class RenderRegistry {
public:
    static std::vector<Camera*>& Cameras();
    static std::vector<MeshRenderer*>& Renderers();
    static std::vector<Light*>& Lights();
    static std::vector<Projector*>& Projectors();
    static std::vector<ParticleSystem*>& ParticleSystems();

    template <class T> static void Add(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    template <class T> static void Remove(std::vector<T*>& list, T* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it != list.end()) list.erase(it);
    }
};

} // namespace engine
