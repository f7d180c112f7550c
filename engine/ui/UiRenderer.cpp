/*
 * Uploads a UiMesh and draws its batches in order, one draw call for each that has indices and a
 * clip with area. Draw first calls Prepare, which builds the shader and buffers on first use and
 * again after the GL context changes. TextureFor keeps one texture per sheet id and uploads again
 * when the sheet's version moves on. All of it needs the context current on the calling thread.
 */
#include "engine/ui/UiRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/MipLevels.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/UiMesh.h"

#include <GLES3/gl3.h>

#include <cmath>
#include <cstddef>

namespace engine {
namespace {

// Maps pixels to clip space: on a screen 1920 wide, x = 480 gives 0.25 * 2 - 1 = -0.5. The
// straight vertex colour is multiplied by its alpha here to suit the blending set in Draw.
const char* VERTEX = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = vec4(aColor.rgb * aColor.a, aColor.a);
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Untextured batches use a white texel, so the vertex colour passes through unchanged.
const char* FRAGMENT = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uTextured;
out vec4 outColor;
void main() {
    vec4 texel = uTextured > 0.5 ? texture(uTexture, vUv) : vec4(1.0);
    outColor = texel * vColor;
}
)";

} // namespace

UiRenderer::UiRenderer() = default;

UiRenderer::~UiRenderer() {
    // The context may already be gone; GL names of a dead context need no freeing.
    if (GraphicsDevice::Current() && generation_ == GraphicsDevice::ContextGeneration()) Release();
}

// Needs the context that made these objects to be current. Zeroed names and the empty program make
// a second call harmless and let Prepare build everything afresh.
void UiRenderer::Release() {
    for (auto& [key, t] : textures_)
        if (t.id) glDeleteTextures(1, &t.id);
    textures_.clear();
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    vao_ = vbo_ = ibo_ = 0;
    program_.reset();
}

bool UiRenderer::Prepare() {
    const std::uint64_t generation = GraphicsDevice::ContextGeneration();
    if (generation != generation_) {
        // A new context: what we made belonged to the old one.
        textures_.clear();
        // The names are dropped without glDelete calls, because in the new context the same
        // numbers may belong to other objects.
        vao_ = vbo_ = ibo_ = 0;
        if (program_) program_->Reset();
        program_.reset();
        generation_ = generation;
        failed_ = false;
    }
    // Must come before the program_ test, since a failed build leaves program_ set. The flag holds
    // until the context changes, so a broken shader is logged once and not on each frame.
    if (failed_) return false;
    if (program_) return true;
    program_ = std::make_unique<GlProgram>();
    if (!program_->Build("ui", VERTEX, FRAGMENT)) {
        Log::Error("ui: the UI shader did not build; the HUD will not draw");
        failed_ = true;
        return false;
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array records the index buffer binding, so this has to happen while vao_ is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE scales the bytes from 0..255 to 0..1 for the shader.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
    return true;
}

unsigned UiRenderer::TextureFor(const std::shared_ptr<SpriteSheet>& sheet) {
    // Forget the textures of sheets nobody holds any more.
    if (textures_.size() > 16) {
        // Entries whose sheet is still alive stay, so the cache can grow past 16.
        for (auto it = textures_.begin(); it != textures_.end();) {
            if (it->second.sheet.expired()) {
                glDeleteTextures(1, &it->second.id);
                it = textures_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // A sheet seen for the first time gets an empty entry here, whose zero id leads to a new
    // texture below. A changed version reuses the existing id and replaces the pixels.
    SheetTexture& t = textures_[sheet->Id()];
    if (t.id && t.version == sheet->Version()) return t.id;
    const bool fresh = t.id == 0;
    if (fresh) glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    MipLevels::Upload(sheet->Pixels(), sheet->Width(), sheet->Height(), sheet->mipmaps);
    // The filter has to match the levels uploaded: a mipmap filter on a texture without its full
    // chain makes it incomplete, and it would sample as black.
    if (sheet->mipmaps) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t.version = sheet->Version();
    // The cache holds the sheet weakly, so it doesn't keep it alive and the sweep above can notice
    // when it is gone.
    t.sheet = sheet;
    return t.id;
}

int UiRenderer::Draw(const UiMesh& mesh, int width, int height) {
    if (mesh.indices.empty() || width <= 0 || height <= 0 || !GraphicsDevice::Current()) return 0;
    if (!Prepare()) return 0;
    program_->Use();
    glUniform2f(program_->Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
    glUniform1i(program_->Uniform("uTexture"), 0);
    const int textured = program_->Uniform("uTextured");
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(UiVertex)),
                 mesh.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STREAM_DRAW);
    // Without depth testing, batch order alone decides what is on top. Culling is off because fans
    // wind either way, depending on the fill direction.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colours arrive already multiplied by alpha, so the source factor is one: untextured white at
    // alpha 0.5 adds 0.5 and keeps half of what was behind.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    int calls = 0;
    bool scissor = false;
    for (const UiBatch& batch : mesh.batches) {
        if (batch.indexCount == 0) continue;
        if (batch.clip) {
            // Rounds outwards so partly covered pixels are kept: 10.3 to 20.2 becomes 10 to 21, a
            // width of 11.
            const int x0 = static_cast<int>(std::floor(batch.clip->min.x));
            const int y0 = static_cast<int>(std::floor(batch.clip->min.y));
            const int x1 = static_cast<int>(std::ceil(batch.clip->Max().x));
            const int y1 = static_cast<int>(std::ceil(batch.clip->Max().y));
            // An empty clip hides the whole batch, and glScissor rejects negative sizes.
            if (x1 <= x0 || y1 <= y0) continue;
            if (!scissor) glEnable(GL_SCISSOR_TEST);
            scissor = true;
            glScissor(x0, y0, x1 - x0, y1 - y0);
        } else if (scissor) {
            // Without this, an unclipped batch would be cut by the previous batch's box.
            glDisable(GL_SCISSOR_TEST);
            scissor = false;
        }
        if (batch.sheet) {
            glBindTexture(GL_TEXTURE_2D, TextureFor(batch.sheet));
            glUniform1f(textured, 1.f);
        } else {
            glUniform1f(textured, 0.f);
        }
        // The last argument is a byte offset into the bound index buffer: firstIndex 6 starts at
        // byte 24.
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<std::uintptr_t>(batch.firstIndex) * sizeof(std::uint32_t)));
        ++calls;
    }
    // Leave what the renderer expects of overlays.
    if (scissor) glDisable(GL_SCISSOR_TEST);
    // Returns to straight alpha blending; depth testing and culling stay off.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glUseProgram(0);
    return calls;
}

} // namespace engine
