#pragma once
// A view into the scene. Cameras draw in order of `depth`, lowest first,
// each into its viewport rectangle of the screen or into a render texture.
//
// Screen points are in pixels from the bottom-left corner of the camera's
// target; their z is the distance in front of the camera along its forward.

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"

#include <memory>
#include <vector>

namespace engine {

class RenderTexture;

enum class eCameraClear { Skybox, SolidColor, Depth, Nothing };

// Part of the target a camera draws into, as fractions of its size.
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
};

class Camera : public Component {
public:
    float fieldOfView = 60.f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    bool orthographic = false;
    float orthographicSize = 5.f; // half the view's height, in metres
    LayerMask cullingMask = Layers::ALL;
    float depth = 0.f;
    eCameraClear clearFlags = eCameraClear::Skybox;
    Color backgroundColor{0.32f, 0.45f, 0.62f, 1.f};
    ViewportRect rect;
    std::shared_ptr<RenderTexture> targetTexture;

    // The camera tagged "MainCamera" that is enabled, else null.
    static Camera* Main();
    // Enabled cameras by depth.
    static std::vector<Camera*> AllCameras();

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix() const;
    Matrix4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // (0, 0) bottom-left of the viewport, (1, 1) top-right.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Ray ScreenPointToRay(const Vector2& screen) const;
    Ray ViewportPointToRay(const Vector2& viewport) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // Pixel size of what the viewport fraction applies to.
    void TargetSize(int& width, int& height) const;
};

} // namespace engine
