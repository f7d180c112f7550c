#pragma once
// How a surface is drawn: a shader by name and named properties. Renderers
// share a material through std::shared_ptr, so changing one (a lamp's
// texture offset, the sky's "_Blend") changes everything that uses it.
//
// Shaders and what they read (every property has a default):
//   "Lit"      _MainTex (offset/scale), _Color, _EmissionColor, _Cutoff;
//              lit by the sun, ambient, point and spot lights, fogged.
//   "Unlit"    _MainTex, _Color; fogged.
//   "Sky"      _Blend (0 day, 0.5 dusk, 1 night), _Cloud, _CloudCover and
//              the day, dusk, night and overcast colours: SkyShader.h.
//   "Particle" _MainTex, _Color; soft round sprites when no texture is set.
// Vertex colours multiply _Color in "Lit", "Unlit" and "Particle".

#include "engine/core/Math.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace engine {

class Texture;

enum class eRenderMode { Opaque, Cutout, Transparent, Additive };

class Material {
public:
    explicit Material(std::string shader = "Lit");
    static std::shared_ptr<Material> Create(std::string shader = "Lit");
    // Same shader and properties; textures are shared, not copied.
    std::shared_ptr<Material> Clone() const;

    std::string name;
    const std::string& Shader() const { return shader_; }
    void SetShader(std::string shader);

    eRenderMode renderMode = eRenderMode::Opaque;
    bool doubleSided = false;
    // Transparent materials draw after opaque ones, lowest queue first, then back to front.
    int renderQueue = 0;

    void SetTexture(const std::string& property, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(const std::string& property) const;
    void SetTextureOffset(const std::string& property, const Vector2& offset);
    Vector2 GetTextureOffset(const std::string& property) const;
    void SetTextureScale(const std::string& property, const Vector2& scale);
    Vector2 GetTextureScale(const std::string& property) const;

    void SetColor(const std::string& property, const Color& color);
    // White for "_Color" and unknown colours, black for "_EmissionColor".
    Color GetColor(const std::string& property) const;
    // The main colour, "_Color".
    Color GetColor() const { return GetColor("_Color"); }
    void SetColor(const Color& color) { SetColor("_Color", color); }

    void SetFloat(const std::string& property, float value);
    // 0 for a float never set, unless the shader gives it another default.
    float GetFloat(const std::string& property) const;
    bool HasProperty(const std::string& property) const;

    // Rises with every change; lets the renderer skip unchanged uniforms.
    std::uint64_t Version() const { return version_; }

    struct TextureSlot {
        std::shared_ptr<Texture> texture;
        Vector2 offset{0, 0};
        Vector2 scale{1, 1};
    };
    const std::map<std::string, TextureSlot>& Textures() const { return textures_; }
    const std::map<std::string, Color>& Colors() const { return colors_; }
    const std::map<std::string, float>& Floats() const { return floats_; }

private:
    std::string shader_;
    std::map<std::string, TextureSlot> textures_;
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
    std::uint64_t version_ = 1;
};

} // namespace engine
