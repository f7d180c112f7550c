/*
 * Stores a surface's shader name and its properties, in one map each for textures, colours and
 * floats. Setters write an entry and raise version_; getters do not insert, but answer with a
 * default when the entry is missing. The public fields, such as renderMode, are plain data and
 * leave version_ alone.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
bool KnownShader(const std::string& name) {
    return name == "Lit" || name == "Unlit" || name == "Sky" || name == "Particle";
}

float DefaultFloat(const std::string& property) {
    if (property == "_AtmosphereThickness" || property == "_Exposure") return 1.f;
    if (property == "_Cutoff") return 0.5f;
    if (property == "_SunSize") return 0.04f;
    return 0.f;
}
} // namespace

Material::Material(std::string shader) {
    SetShader(std::move(shader));
}

std::shared_ptr<Material> Material::Create(std::string shader) {
    return std::make_shared<Material>(std::move(shader));
}

// The constructor gives the copy its own version count, which does not continue the source's. Two
// materials can thus show the same number, and a version means something only together with its
// material.
std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(shader_);
    copy->name = name;
    copy->renderMode = renderMode;
    copy->doubleSided = doubleSided;
    copy->renderQueue = renderQueue;
    copy->textures_ = textures_;
    copy->colors_ = colors_;
    copy->floats_ = floats_;
    return copy;
}

// An unknown name is replaced, so shader_ holds one of the four known names. When the constructor
// calls this, the logged material name is still empty.
void Material::SetShader(std::string shader) {
    if (!KnownShader(shader)) {
        Log::Error("material ", name, ": no shader \"", shader, "\"; drawing it as \"Lit\"");
        shader = "Lit";
    }
    shader_ = std::move(shader);
    ++version_;
}

void Material::SetTexture(const std::string& property, std::shared_ptr<Texture> texture) {
    // An existing slot keeps its offset and scale when the texture changes; a new one starts with
    // offset 0 and scale 1.
    textures_[property].texture = std::move(texture);
    ++version_;
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second.texture;
}

// May come before SetTexture(): the slot is then made with a null texture, which GetTexture()
// returns just as it does for a missing slot.
void Material::SetTextureOffset(const std::string& property, const Vector2& offset) {
    textures_[property].offset = offset;
    ++version_;
}

Vector2 Material::GetTextureOffset(const std::string& property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? Vector2(0) : it->second.offset;
}

void Material::SetTextureScale(const std::string& property, const Vector2& scale) {
    textures_[property].scale = scale;
    ++version_;
}

Vector2 Material::GetTextureScale(const std::string& property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? Vector2(1) : it->second.scale;
}

void Material::SetColor(const std::string& property, const Color& color) {
    colors_[property] = color;
    ++version_;
}

Color Material::GetColor(const std::string& property) const {
    auto it = colors_.find(property);
    if (it != colors_.end()) return it->second;
    if (property == "_EmissionColor") return Color::Black();
    return Color::White();
}

void Material::SetFloat(const std::string& property, float value) {
    floats_[property] = value;
    ++version_;
}

float Material::GetFloat(const std::string& property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? DefaultFloat(property) : it->second;
}

// True for what was set, even to a null texture; a property that merely has a default gives false.
bool Material::HasProperty(const std::string& property) const {
    return textures_.count(property) || colors_.count(property) || floats_.count(property);
}

} // namespace engine
