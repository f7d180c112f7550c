#pragma once
// Draws a UiMesh with GL ES 3: one small shader for textured, coloured
// triangles with premultiplied alpha, one draw call per batch, scissor for
// clip rectangles. Sheets are uploaded on first use and again when their
// version changes; everything is made anew after the GL context changed.

#include "engine/core/Object.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

class GlProgram;
class SpriteSheet;
class UiMesh;

class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Needs a current context; returns the number of draw calls.
    int Draw(const UiMesh& mesh, int width, int height);

private:
    struct SheetTexture {
        unsigned id = 0;
        std::uint64_t version = 0;
        std::weak_ptr<SpriteSheet> sheet;
    };
    bool Prepare();
    void Release();
    unsigned TextureFor(const std::shared_ptr<SpriteSheet>& sheet);

    std::unique_ptr<GlProgram> program_;
    std::uint64_t generation_ = 0;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::unordered_map<std::uint64_t, SheetTexture> textures_;
    bool failed_ = false;
};

} // namespace engine
