#pragma once
// The look of a daytime drive: the sky, a warm tropical sun fairly high,
// bright ambient light off the sky, and a haze that swallows the far city.

namespace engine {
class SceneObject;
}

namespace content {

class DriveLighting {
public:
    // Sets the render settings and creates the sun (returned).
    static engine::SceneObject* Apply();
};

} // namespace content
