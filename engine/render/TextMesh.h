#pragma once
// A text label standing in the world (a traffic lamp's debug label), drawn
// with a small built-in bitmap font through a MeshRenderer it adds beside
// itself. The text faces -z: readable by a camera looking along +z.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/TextAnchor.h"

#include <memory>
#include <string>

namespace engine {

class Material;
class Mesh;

class TextMesh : public Component {
public:
    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    // Height of a capital letter, in metres.
    float CharacterSize() const { return characterSize_; }
    void SetCharacterSize(float size);
    Color GetColor() const { return color_; }
    void SetColor(const Color& color);
    eTextAnchor Anchor() const { return anchor_; }
    void SetAnchor(eTextAnchor anchor);

    const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }

    void OnCreate() override;

private:
    void Rebuild();

    std::string text_;
    float characterSize_ = 0.5f;
    Color color_ = Color::White();
    eTextAnchor anchor_ = eTextAnchor::MiddleCenter;
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Material> material_;
};

} // namespace engine
