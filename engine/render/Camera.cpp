/*
 * Registers cameras while they are enabled and converts between world positions, viewport
 * fractions and pixels. The conversions rest on the view and projection matrices, which are
 * rebuilt at each call from the pose and the public fields, so a changed field needs no refresh.
 * The aspect comes from the pixel size of `rect` within the target, be it texture or screen.
 * WorldToViewportPoint and ViewportPointToRay do the matrix work, and the screen versions add or
 * remove the offset of `rect`.
 */
#include "engine/render/Camera.h"

#include "engine/core/SceneObject.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

void Camera::OnEnable() {
    RenderRegistry::Add(RenderRegistry::Cameras(), this);
}
void Camera::OnDisable() {
    RenderRegistry::Remove(RenderRegistry::Cameras(), this);
}

Camera* Camera::Main() {
    // With several cameras under the tag, the first in the registry wins.
    for (Camera* c : RenderRegistry::Cameras())
        if (c->Owner().CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> cams = RenderRegistry::Cameras();
    // Sorts a copy, leaving the registry's order alone; being stable, it keeps cameras of equal
    // depth in that order.
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cams;
}

void Camera::TargetSize(int& width, int& height) const {
    if (targetTexture) {
        width = targetTexture->Width();
        height = targetTexture->Height();
    } else {
        width = Screen::Width();
        height = Screen::Height();
    }
}

int Camera::PixelWidth() const {
    int w = 0, h = 0;
    TargetSize(w, h);
    // At least one pixel, so that Aspect never divides by zero for a tiny viewport or a minimised
    // window.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * rect.width)));
}

int Camera::PixelHeight() const {
    int w = 0, h = 0;
    TargetSize(w, h);
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * rect.height)));
}

float Camera::Aspect() const {
    return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

Matrix4 Camera::ViewMatrix() const {
    // The camera's own axes are x right, y up, z forward: the view is simply
    // the inverse of its pose (without scale), and stays left-handed.
    const Transform& t = GetTransform();
    const Matrix4 pose = glm::translate(Matrix4(1.f), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(pose);
}

Matrix4 Camera::ProjectionMatrix() const {
    // A near plane of 0 would break the perspective depth mapping, and equal planes would divide
    // by zero, so both are kept apart and positive.
    const float n = std::max(nearClipPlane, 1e-4f);
    const float f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic) {
        const float h = orthographicSize, w = orthographicSize * Aspect();
        return glm::orthoLH_NO(-w, w, -h, h, n, f);
    }
    return glm::perspectiveLH_NO(fieldOfView * Math::DEG2RAD, Aspect(), n, f);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector4 clip = ViewProjectionMatrix() * Vector4(world, 1.f);
    const Vector3 view = Vector3(ViewMatrix() * Vector4(world, 1.f));
    // A point level with a perspective camera has w near 0, which is replaced to avoid dividing by
    // it. Behind the camera w is negative and x and y come out mirrored, so callers must check
    // that the returned z, the distance along forward, is positive.
    const float w = std::abs(clip.w) < 1e-8f ? 1e-8f : clip.w;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    int tw = 0, th = 0;
    TargetSize(tw, th);
    const Vector3 v = WorldToViewportPoint(world);
    // On a target 1280 wide with rect.x and rect.width both 0.5, a viewport x of 0.5 lands at 640
    // + 320 = 960.
    return {rect.x * tw + v.x * PixelWidth(), rect.y * th + v.y * PixelHeight(), v.z};
}

Ray Camera::ViewportPointToRay(const Vector2& viewport) const {
    const Matrix4 inv = glm::inverse(ViewProjectionMatrix());
    const Vector2 ndc = viewport * 2.f - Vector2(1.f);
    // Depths -1 and 1 are the near and far planes in the range the _NO projections use.
    // Unprojecting leaves a w other than 1 in perspective, hence the divisions before the points
    // are subtracted.
    Vector4 nearP = inv * Vector4(ndc, -1.f, 1.f);
    Vector4 farP = inv * Vector4(ndc, 1.f, 1.f);
    nearP /= nearP.w;
    farP /= farP.w;
    return Ray(Vector3(nearP), Vector3(farP - nearP));
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    int tw = 0, th = 0;
    TargetSize(tw, th);
    return ViewportPointToRay(
        {(screen.x - rect.x * tw) / PixelWidth(), (screen.y - rect.y * th) / PixelHeight()});
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Ray ray = ScreenPointToRay({screen.x, screen.y});
    // z is a distance along the camera's forward, not along the ray.
    const float along = glm::dot(ray.direction, GetTransform().Forward());
    if (orthographic) {
        // The orthographic ray starts on the near plane; stepping back by that distance makes z
        // count from the camera's own plane.
        const Vector3 base = ray.origin - GetTransform().Forward() * nearClipPlane;
        return base + ray.direction * screen.z;
    }
    const Vector3 eye = GetTransform().Position();
    // Dividing by `along` turns forward distance into ray length: for a unit ray 60 degrees off
    // forward, `along` is 0.5, so z = 10 needs 20 along the ray.
    return eye + ray.direction * (screen.z / (std::abs(along) < 1e-6f ? 1e-6f : along));
}

} // namespace engine
