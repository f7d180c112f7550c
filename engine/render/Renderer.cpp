/*
 * Draws a frame: it gathers the enabled mesh renderers once, then for each camera picks lights and
 * draws, fills the sun's shadow map, and draws opaque things, sky and transparent things in that
 * order. Cameras with a target texture go first; the others draw to the screen or into a smaller
 * scene target that is scaled up before the overlays. GL objects are tied to a context generation
 * and made afresh when it changes. Counts build up during the frame and are published at its end,
 * and visibility callbacks come last because they may change the scene.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/Projector.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderLayout.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/SkyShader.h"
#include "engine/render/Texture.h"

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// A frame's share of uploading textures ahead of their first use.
constexpr double PENDING_UPLOAD_MS = 3.0;

// Each cutout program follows its opaque one.
enum eProgram {
    // The order matters: ProgramFor reaches a cutout program by adding one to its opaque partner,
    // and the opaque sort groups draws by this number. PROGRAM_COUNT sizes the arrays and also
    // means "no program yet" in DrawList.
    PROGRAM_LIT,
    PROGRAM_LIT_CUTOUT,
    PROGRAM_FAST_LIT,
    PROGRAM_FAST_LIT_CUTOUT,
    PROGRAM_FAST_LIT_LAMPS,
    PROGRAM_FAST_LIT_LAMPS_CUTOUT,
    PROGRAM_UNLIT,
    PROGRAM_UNLIT_CUTOUT,
    PROGRAM_PARTICLE,
    PROGRAM_SKY,
    PROGRAM_SHADOW,
    PROGRAM_UPSCALE,
    PROGRAM_COUNT
};

// The program a material draws with, for the lit variant the frame uses.
eProgram ProgramFor(const Material& m, eProgram lit) {
    // The particle test comes first, so a particle material ignores the cutout mode.
    const std::string& s = m.Shader();
    if (s == "Particle") return PROGRAM_PARTICLE;
    const bool cutout = m.renderMode == eRenderMode::Cutout;
    // A sky material on a mesh is drawn plainly.
    if (s == "Unlit" || s == "Sky") return cutout ? PROGRAM_UNLIT_CUTOUT : PROGRAM_UNLIT;
    // `lit` has to be an opaque variant, since one is added for cutout: PROGRAM_FAST_LIT becomes
    // PROGRAM_FAST_LIT_CUTOUT.
    return static_cast<eProgram>(lit + (cutout ? 1 : 0));
}

// The programs that light with the point and spot lights.
bool UsesLights(eProgram p) {
    return p == PROGRAM_LIT || p == PROGRAM_LIT_CUTOUT || p == PROGRAM_FAST_LIT_LAMPS ||
           p == PROGRAM_FAST_LIT_LAMPS_CUTOUT;
}

// Decides which list a draw joins and which distance it is sorted by. Cutout counts as opaque,
// because it writes depth and does not blend.
bool IsTransparent(const Material& m) {
    return m.renderMode == eRenderMode::Transparent || m.renderMode == eRenderMode::Additive;
}

// One renderer as this frame sees it, shared by every camera.
struct Entry {
    // Raw pointers: an entry keeps neither its renderer nor its mesh alive.
    MeshRenderer* renderer;
    Mesh* mesh;
    Matrix4 model;
    // Three groups of four floats, the fourth of each being padding, laid out as the instance
    // buffer wants them.
    std::array<float, 12> normalRows;
    // In world space, so the culling and light tests can use it directly.
    Bounds bounds;
    LayerMask layerBit;
};

// One submesh of one renderer, or one whole particle system. Exactly one of `entry` and
// `particles` is set, and DrawList tells the two kinds apart by that. Nothing here owns what it
// points to, so meshes, materials and the entry list must stay put until the camera has drawn.
struct DrawItem {
    Mesh* mesh;
    int submesh;
    Material* material;
    eProgram program;
    const Entry* entry;        // null for particles
    ParticleSystem* particles; // null for meshes
    float distance;
};

// The six planes of a view-projection matrix, facing inwards. Both tests may keep something just
// outside a corner, but they do not drop anything that is really inside.
struct Frustum {
    std::array<Vector4, 6> planes;
    explicit Frustum(const Matrix4& m) {
        // glm indexes by column first, so m[0][0], m[1][0], m[2][0], m[3][0] is the first row. A
        // point is inside when -w <= x <= w, which gives the planes r3 + r0 and r3 - r0, and
        // likewise for y and z.
        const Vector4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
        const Vector4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
        const Vector4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
        const Vector4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
        planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    }
    bool Overlaps(const Bounds& b) const {
        for (const Vector4& p : planes) {
            const Vector3 n(p);
            // The last term is how far the box reaches along the plane's normal. With the centre
            // at -3 and a reach of 2 the nearest corner is at -1, so the box is outside. The
            // planes are not unit length, but that scales each term alike and leaves the sign
            // alone.
            if (glm::dot(n, b.center) + p.w + glm::dot(glm::abs(n), b.extents) < 0.f) return false;
        }
        return true;
    }
    bool Overlaps(const Vector3& centre, float radius) const {
        for (const Vector4& p : planes) {
            // A radius is a real length, so here the plane's distance must be divided by the
            // normal's length; a zero normal divides by one instead.
            const float len = glm::length(Vector3(p));
            if ((glm::dot(Vector3(p), centre) + p.w) / (len > 0 ? len : 1.f) < -radius) return false;
        }
        return true;
    }
};

// Point lights, spot lights and projectors in one form, so the shaders need not know which
// component a light came from.
struct SceneLight {
    Vector3 position;
    float range;
    Vector3 color; // times intensity
    bool spot;
    Vector3 forward;
    // Kept as a cosine, so a cone can be tested with a dot product instead of an angle.
    float cosHalfAngle;
    // Distance from the camera to the edge of the light's reach; negative when the camera is
    // inside it.
    float score;
};

// Copies the sixteen floats column by column, the order in which the matrix attributes take them.
void PutMatrix(float* out, const Matrix4& m) {
    const float* p = glm::value_ptr(m);
    std::copy(p, p + 16, out);
}

} // namespace

// All of the renderer's state. The GL names belong to one context generation, and the gathering
// lists are members so that their memory is reused from frame to frame.
struct Renderer::Impl {
    GraphicsDevice& device;
    std::vector<OverlayDrawer*> overlays;
    // `stats` is the last finished frame and `building` the one being counted, so a reader of
    // Stats() does not see half a frame.
    RenderStats stats;
    RenderStats building;

    // The context generation the GL names below were made in.
    std::uint64_t generation = 0;
    std::array<GlProgram, PROGRAM_COUNT> programs;
    // Built on first use: a quality level uses about half of them, and each
    // costs the start a compile.
    enum eProgramState : std::uint8_t { PROGRAM_UNBUILT, PROGRAM_BUILT, PROGRAM_BROKEN };
    std::array<eProgramState, PROGRAM_COUNT> programState{};
    bool programsOk = false;
    // One buffer serves the instanced draws, refilled before each batch.
    GLuint instanceBuffer = 0;
    // A triangle that covers the whole view; the sky and the upscale both draw it.
    GLuint skyVao = 0, skyVbo = 0;
    GLuint shadowFbo = 0, shadowTexture = 0;
    int shadowSize = 0;
    // The 3D scene at the quality's render scale, before it is scaled up.
    GLuint scaledFbo = 0, scaledColor = 0, scaledDepth = 0;
    int scaledWidth = 0, scaledHeight = 0;
    // The last scene target size that came out incomplete, remembered so it is not tried again
    // each frame.
    int refusedWidth = 0, refusedHeight = 0;
    // Decided once a frame by ChooseSceneTarget; binding, viewports and the upscale all follow it.
    bool scaledInUse = false;
    std::shared_ptr<Mesh> particleQuad;
    std::shared_ptr<Material> defaultMaterial;
    std::shared_ptr<Material> defaultParticleMaterial;

    // Draw items and shadow casters point into this vector, so it must not grow between
    // GatherEntries and the last camera's draws.
    std::vector<Entry> entries;
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
    std::vector<float> instanceData;
    std::vector<SceneLight> lights;
    // The renderers seen last frame, held as Refs because they may be destroyed before the next
    // report.
    std::vector<Ref<MeshRenderer>> visibleSet;

    // Per camera.
    Matrix4 viewProj{1.f};
    Vector3 cameraPos{0};
    Vector3 cameraRight{1, 0, 0};
    Vector3 cameraUp{0, 1, 0};
    Matrix4 shadowMatrix{1.f};
    bool shadowsOn = false;
    // The way the sunlight travels, from the sun towards the scene.
    Vector3 sunDirection{0, -1, 0};
    Vector3 sunColor{0};
    // Index ranges (first index, count) of the pieces a draw keeps.
    std::vector<std::pair<std::size_t, std::size_t>> ranges;

    // The default materials stand in where a renderer has none for a submesh or a particle system
    // has none at all.
    explicit Impl(GraphicsDevice& d) : device(d) {
        particleQuad = Primitives::Quad(1.f, 1.f);
        defaultMaterial = Material::Create("Lit");
        defaultMaterial->name = "Default";
        defaultParticleMaterial = Material::Create("Particle");
        defaultParticleMaterial->renderMode = eRenderMode::Additive;
    }

    ~Impl() { FreeGl(); }

    void FreeGl() {
        // Without the context the names were made in, there is nothing left to delete: they went
        // with it, and the same numbers may now belong to other objects.
        if (generation != GraphicsDevice::ContextGeneration() || !GraphicsDevice::Current()) return;
        for (auto& p : programs)
            if (p.Valid()) glDeleteProgram(p.Id());
        if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
        if (skyVbo) glDeleteBuffers(1, &skyVbo);
        if (skyVao) glDeleteVertexArrays(1, &skyVao);
        if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
        if (shadowTexture) glDeleteTextures(1, &shadowTexture);
        FreeScaledTarget();
    }

    void FreeScaledTarget() {
        if (scaledFbo) glDeleteFramebuffers(1, &scaledFbo);
        if (scaledColor) glDeleteTextures(1, &scaledColor);
        if (scaledDepth) glDeleteRenderbuffers(1, &scaledDepth);
        // Zeroing the names and sizes makes EnsureScaledTarget build afresh, and keeps a second
        // call from deleting anything twice.
        scaledFbo = scaledColor = scaledDepth = 0;
        scaledWidth = scaledHeight = 0;
    }

    // Makes the smaller scene target, or keeps the one that already fits. A false return means the
    // scene is drawn at full size. Building leaves the new framebuffer bound, so callers bind the
    // target they want afterwards.
    bool EnsureScaledTarget(int width, int height) {
        if (scaledFbo && scaledWidth == width && scaledHeight == height) return true;
        // Said once: a size the driver refused is not asked for every frame.
        if (width == refusedWidth && height == refusedHeight) return false;
        // Storage made by glTexStorage2D cannot be resized, so a new size needs a new texture.
        FreeScaledTarget();
        glGenTextures(1, &scaledColor);
        glBindTexture(GL_TEXTURE_2D, scaledColor);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
        // Linear filtering smooths the picture when it is stretched, and clamping keeps the
        // opposite edge from bleeding in at the borders.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenRenderbuffers(1, &scaledDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, scaledDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glGenFramebuffers(1, &scaledFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, scaledFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, scaledColor, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, scaledDepth);
        scaledWidth = width;
        scaledHeight = height;
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
        Log::Error("renderer: the scene target of ", width, "x", height,
                   " is incomplete; drawing at full size");
        FreeScaledTarget();
        refusedWidth = width;
        refusedHeight = height;
        return false;
    }

    // The size the screen's cameras draw at this frame; the screen's own
    // size when the quality draws at full resolution.
    void ChooseSceneTarget() {
        // Out-of-range scales are pulled in to 0.25 to 1. At 0.75 a 1280x720 screen gives 960x540,
        // and the lower bound of one pixel keeps a tiny window from rounding to zero.
        const float scale = std::clamp(QualitySettings::renderScale, 0.25f, 1.f);
        const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(device.Width()) * scale)));
        const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(device.Height()) * scale)));
        scaledInUse = (w < device.Width() || h < device.Height()) && EnsureScaledTarget(w, h);
        // Back at full resolution, or after a refused size, the old target's memory is given back.
        if (!scaledInUse && scaledFbo) FreeScaledTarget();
    }

    void BindSceneTarget() {
        if (scaledInUse) {
            glBindFramebuffer(GL_FRAMEBUFFER, scaledFbo);
            glViewport(0, 0, scaledWidth, scaledHeight);
        } else {
            device.BindFrameTarget();
        }
    }

    // Scales the scene up into the frame, under the overlays to come.
    void Upscale() {
        if (!scaledInUse) return;
        // Bound even if the program turns out to be missing, so the overlays still land in the
        // frame.
        device.BindFrameTarget();
        GlProgram* upscale = Program(PROGRAM_UPSCALE);
        if (!upscale) return;
        // Any of these left on could clip, reject or blend the picture that has to cover the whole
        // frame.
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        GlProgram& p = *upscale;
        p.Use();
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, scaledColor);
        glUniform1i(p.Uniform("uScene"), 0);
        glBindVertexArray(skyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        glBindTexture(GL_TEXTURE_2D, 0);
        ++building.drawCalls;
        building.triangles += 1;
    }

    // Makes the context's basic GL objects when the generation has changed, and returns at once
    // otherwise. Programs, the shadow map and the scene target are left for their first use. False
    // means nothing can be drawn this frame.
    bool EnsureGl() {
        if (!GraphicsDevice::Current()) return false;
        if (generation == GraphicsDevice::ContextGeneration()) return programsOk;
        generation = GraphicsDevice::ContextGeneration();
        // The old names are forgotten, not deleted, since their context is gone.
        for (auto& p : programs)
            p.Reset();
        programsOk = true;
        programState.fill(PROGRAM_UNBUILT);
        glGenBuffers(1, &instanceBuffer);
        // The corners (-1,-1), (3,-1) and (-1,3) reach past the view, so one triangle covers it
        // with no diagonal seam.
        const float tri[] = {-1.f, -1.f, 3.f, -1.f, -1.f, 3.f};
        glGenVertexArrays(1, &skyVao);
        glGenBuffers(1, &skyVbo);
        glBindVertexArray(skyVao);
        glBindBuffer(GL_ARRAY_BUFFER, skyVbo);
        glBufferData(GL_ARRAY_BUFFER, sizeof tri, tri, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glBindVertexArray(0);
        // With zero names and sizes, the Ensure methods build these again when they are next
        // asked.
        shadowFbo = shadowTexture = 0;
        shadowSize = 0;
        scaledFbo = scaledColor = scaledDepth = 0;
        scaledWidth = scaledHeight = 0;
        return programsOk;
    }

    // The program, built now if this is its first use; null when it does
    // not build (logged once; what it draws is left out).
    GlProgram* Program(eProgram which) {
        if (programState[which] == PROGRAM_BUILT) return &programs[which];
        // A failed program is not compiled again until the context changes, which also keeps the
        // error from being logged every frame.
        if (programState[which] == PROGRAM_BROKEN) return nullptr;
        using namespace ShaderSources;
        // These go in front of the shared shader sources, so one source gives several programs.
        const char* const cutout = "#define ALPHA_TEST\n";
        const char* const lamps = "#define LAMPS\n";
        const char* const lampsCutout = "#define LAMPS\n#define ALPHA_TEST\n";
        GlProgram& p = programs[which];
        bool ok = false;
        switch (which) {
        case PROGRAM_LIT:
            ok = p.Build("Lit", LIT_VERTEX, LIT_FRAGMENT);
            break;
        case PROGRAM_LIT_CUTOUT:
            // The string WithDefines returns lives until the end of this statement, so c_str() is
            // valid for the whole Build call.
            ok = p.Build("Lit cutout", LIT_VERTEX, WithDefines(LIT_FRAGMENT, cutout).c_str());
            break;
        case PROGRAM_FAST_LIT:
            ok = p.Build("Fast lit", FAST_LIT_VERTEX, FAST_LIT_FRAGMENT);
            break;
        case PROGRAM_FAST_LIT_CUTOUT:
            ok = p.Build("Fast lit cutout", FAST_LIT_VERTEX, WithDefines(FAST_LIT_FRAGMENT, cutout).c_str());
            break;
        case PROGRAM_FAST_LIT_LAMPS:
            // The lamp switch goes to both stages so that they agree on it, whereas the alpha test
            // below is defined for the fragment stage only.
            ok = p.Build("Fast lit lamps", WithDefines(FAST_LIT_VERTEX, lamps).c_str(),
                         WithDefines(FAST_LIT_FRAGMENT, lamps).c_str());
            break;
        case PROGRAM_FAST_LIT_LAMPS_CUTOUT:
            ok = p.Build("Fast lit lamps cutout", WithDefines(FAST_LIT_VERTEX, lamps).c_str(),
                         WithDefines(FAST_LIT_FRAGMENT, lampsCutout).c_str());
            break;
        case PROGRAM_UNLIT:
            ok = p.Build("Unlit", LIT_VERTEX, UNLIT_FRAGMENT);
            break;
        case PROGRAM_UNLIT_CUTOUT:
            ok = p.Build("Unlit cutout", LIT_VERTEX, WithDefines(UNLIT_FRAGMENT, cutout).c_str());
            break;
        case PROGRAM_PARTICLE:
            ok = p.Build("Particle", LIT_VERTEX, PARTICLE_FRAGMENT);
            break;
        case PROGRAM_SKY:
            ok = p.Build("Sky", SKY_VERTEX, SKY_FRAGMENT);
            break;
        case PROGRAM_SHADOW:
            ok = p.Build("Shadow", SHADOW_VERTEX, SHADOW_FRAGMENT);
            break;
        case PROGRAM_UPSCALE:
            ok = p.Build("Upscale", UPSCALE_VERTEX, UPSCALE_FRAGMENT);
            break;
        case PROGRAM_COUNT:
            break;
        }
        programState[which] = ok ? PROGRAM_BUILT : PROGRAM_BROKEN;
        if (!ok) Log::Error("renderer: a built-in shader failed; what it draws is left out");
        return ok ? &p : nullptr;
    }

    bool EnsureShadowMap(int size) {
        // A map of the right size is kept; any other size means deleting both objects and making
        // them again.
        if (shadowFbo && shadowSize == size) return true;
        if (shadowFbo) {
            glDeleteFramebuffers(1, &shadowFbo);
            glDeleteTextures(1, &shadowTexture);
        }
        shadowSize = size;
        glGenTextures(1, &shadowTexture);
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // With comparison on, sampling returns how lit a point is rather than a stored depth, and
        // linear filtering blends the neighbouring comparisons into a softer edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &shadowFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
        const GLenum none = GL_NONE;
        // The framebuffer holds depth only, so colour writing and reading are turned off for it.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (!ok) Log::Error("renderer: the shadow map of ", size, " pixels is incomplete; shadows are off");
        return ok;
    }

    // ---- frame gathering ----

    void GatherEntries() {
        entries.clear();
        for (MeshRenderer* r : RenderRegistry::Renderers()) {
            // Cleared before the mesh test, so a renderer that has lost its mesh also counts as
            // out of view in ReportVisibility.
            r->seenThisFrame_ = false;
            const std::shared_ptr<Mesh> mesh = r->GetMesh();
            if (!mesh || mesh->TriangleCount() == 0) continue;
            Entry e;
            e.renderer = r;
            e.mesh = mesh.get();
            e.model = r->GetTransform().LocalToWorld();
            // Under uneven scale the plain model matrix would tilt normals off their surfaces; the
            // inverse transpose keeps them perpendicular.
            const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(e.model)));
            for (int c = 0; c < 3; ++c)
                for (int k = 0; k < 3; ++k)
                    e.normalRows[static_cast<std::size_t>(c * 4 + k)] = n[c][k];
            // The unused fourth float of each group, at 3, 7 and 11, is set so that no unset value
            // is uploaded.
            e.normalRows[3] = e.normalRows[7] = e.normalRows[11] = 0.f;
            e.bounds = mesh->GetBounds().Transformed(e.model);
            e.layerBit = Layers::Bit(r->Owner().Layer());
            entries.push_back(e);
        }
    }

    // Takes the sun the scene names if it is enabled, else the brightest directional light. On
    // equal intensity the one enabled first wins. With neither, the sun is black and points
    // straight down, so the direction is still usable.
    void FindSun() {
        Light* sun = RenderSettings::sun.Get();
        if (sun && !sun->IsActiveAndEnabled()) sun = nullptr;
        if (!sun) {
            // Starting below zero lets a directional light of zero intensity be chosen too; its
            // black colour then turns the shadows off.
            float best = -1.f;
            for (Light* l : RenderRegistry::Lights())
                if (l->type == eLightType::Directional && l->intensity > best) {
                    best = l->intensity;
                    sun = l;
                }
        }
        if (sun) {
            sunDirection = Math::SafeNormalize(sun->GetTransform().Forward(), Vector3(0, -1, 0));
            sunColor = Vector3(sun->color.r, sun->color.g, sun->color.b) * sun->intensity;
        } else {
            sunDirection = Vector3(0, -1, 0);
            sunColor = Vector3(0);
        }
        sunLight = sun;
    }
    Light* sunLight = nullptr;

    // Fills `lights` for one camera: the point and spot lights and projectors whose reach meets
    // the view, nearest first, cut to the quality's limit. It needs cameraPos set beforehand, and
    // GatherDraws needs its result to choose programs.
    void GatherLights(const Frustum& frustum) {
        lights.clear();
        for (Light* l : RenderRegistry::Lights()) {
            if (l->type == eLightType::Directional || l->intensity <= 0.f || l->range <= 0.f) continue;
            const Transform& t = l->GetTransform();
            SceneLight s;
            s.position = t.Position();
            s.range = l->range;
            s.color = Vector3(l->color.r, l->color.g, l->color.b) * l->intensity;
            s.spot = l->type == eLightType::Spot;
            s.forward = t.Forward();
            // The angle is the full cone, so half of it is used: 40 degrees gives cos 20, about
            // 0.94. The clamp keeps the half angle below 90 degrees.
            s.cosHalfAngle = std::cos(Math::Clamp(l->spotAngle, 1.f, 179.f) * 0.5f * Math::DEG2RAD);
            lights.push_back(s);
        }
        // A projector becomes a spot light whose range is its far plane; its near plane plays no
        // part here.
        for (Projector* p : RenderRegistry::Projectors()) {
            if (p->intensity <= 0.f || p->farClipPlane <= 0.f) continue;
            const Transform& t = p->GetTransform();
            SceneLight s;
            s.position = t.Position();
            s.range = p->farClipPlane;
            s.color = Vector3(p->color.r, p->color.g, p->color.b) * p->intensity;
            s.spot = true;
            s.forward = t.Forward();
            s.cosHalfAngle = std::cos(Math::Clamp(p->fieldOfView, 1.f, 179.f) * 0.5f * Math::DEG2RAD);
            lights.push_back(s);
        }
        lights.erase(
            std::remove_if(lights.begin(), lights.end(),
                           [&](const SceneLight& s) { return !frustum.Overlaps(s.position, s.range); }),
            lights.end());
        // Ranked by the distance to the edge of a light's reach, not to its middle. A lamp 30 away
        // with range 20 scores 10 and goes before one 15 away with range 2, which scores 13.
        for (SceneLight& s : lights)
            s.score = glm::length(s.position - cameraPos) - s.range;
        std::stable_sort(lights.begin(), lights.end(),
                         [](const SceneLight& a, const SceneLight& b) { return a.score < b.score; });
        // The limit is also held to the shader's array size, which SetLightUniforms relies on when
        // it packs the lights.
        const int most = std::clamp(QualitySettings::maxLights, 0, ShaderSources::MAX_LIGHTS);
        // The list is sorted by now, so what is cut off is the farthest.
        if (lights.size() > static_cast<std::size_t>(most)) lights.resize(static_cast<std::size_t>(most));
        if (!QualitySettings::pixelLighting) FoldSpotPairs();
    }

    // Two spots side by side that point nearly the same way (a vehicle's
    // head lights, toed out a little) light the road as one a few metres
    // on: below high they are one light at their middle, as wide as both
    // and as bright as both, which halves what they cost each pixel.
    void FoldSpotPairs() {
        for (std::size_t i = 0; i < lights.size(); ++i) {
            SceneLight& a = lights[i];
            if (!a.spot) continue;
            // Starting after i looks at each pair once, and erasing a later element leaves the
            // reference `a` valid.
            for (std::size_t j = i + 1; j < lights.size(); ++j) {
                const SceneLight& b = lights[j];
                // Rounding can push the dot product just past 1, where acos would give no number,
                // hence the clamp.
                const float apart = std::acos(std::clamp(glm::dot(a.forward, b.forward), -1.f, 1.f));
                if (!b.spot || glm::length(a.position - b.position) > SPOT_PAIR_DISTANCE ||
                    apart > SPOT_PAIR_ANGLE || std::abs(a.range - b.range) > 0.1f * a.range)
                    continue;
                // Two cones of 20 degrees half angle that point 10 degrees apart become one of 20
                // + 5 = 25, enough to cover both. The cap at 89 keeps the cone short of a half
                // space.
                const float half = std::max(std::acos(a.cosHalfAngle), std::acos(b.cosHalfAngle));
                a.cosHalfAngle = std::cos(std::min(half + apart * 0.5f, 89.f * Math::DEG2RAD));
                a.position = (a.position + b.position) * 0.5f;
                a.color += b.color;
                a.forward = Math::SafeNormalize(a.forward + b.forward, a.forward);
                // From here on `b` no longer names the folded light, so everything needed from it
                // is read above. The break means a light takes in one partner at most.
                lights.erase(lights.begin() + static_cast<std::ptrdiff_t>(j));
                break;
            }
        }
    }
    static constexpr float SPOT_PAIR_ANGLE = 20.f * Math::DEG2RAD;
    static constexpr float SPOT_PAIR_DISTANCE = 2.5f;

    // Sorts what this camera can see into the opaque and transparent lists. Meshes pass three
    // tests in turn: layer mask, view frustum and fog. Particle systems are only asked whether
    // they have particles and a visible layer.
    void GatherDraws(const Camera& camera, const Frustum& frustum, bool countCulling) {
        // The cheaper lit shader below high quality; with lamps only where lamps shine.
        const eProgram lit = QualitySettings::pixelLighting ? PROGRAM_LIT
                             : lights.empty()               ? PROGRAM_FAST_LIT
                                                            : PROGRAM_FAST_LIT_LAMPS;
        opaque.clear();
        transparent.clear();
        // Linear fog has swallowed everything past its end: what lies wholly
        // beyond it would be drawn in the fog's colour only.
        const float fogReach = QualitySettings::cullFogged && RenderSettings::fogMode == eFogMode::Linear
                                   ? std::max(RenderSettings::fogEndDistance, 0.f)
                                   : std::numeric_limits<float>::infinity();
        for (const Entry& e : entries) {
            if (!(e.layerBit & camera.cullingMask) || !frustum.Overlaps(e.bounds) ||
                BoxDistance(e.bounds) > fogReach) {
                // Counted once for each camera that leaves the renderer out, while
                // visibleRenderers counts a renderer once a frame however many cameras see it.
                if (countCulling) ++building.culledRenderers;
                continue;
            }
            if (!e.renderer->seenThisFrame_) {
                e.renderer->seenThisFrame_ = true;
                ++building.visibleRenderers;
            }
            // How near its box comes to the camera: a long road cell the bus
            // stands on is near, however far away its middle is.
            // Transparent things go back to front by their middles.
            const float nearest = BoxDistance(e.bounds);
            const float middle = glm::length(e.bounds.center - cameraPos);
            // What no lamp reaches is drawn without them.
            const eProgram litHere =
                lit == PROGRAM_FAST_LIT_LAMPS && LightsMeeting(e.bounds) == 0 ? PROGRAM_FAST_LIT : lit;
            for (int s = 0; s < e.mesh->SubMeshCount(); ++s) {
                // An empty submesh would cost a draw call and show nothing.
                if (e.mesh->IndexCount(s) == 0) continue;
                std::shared_ptr<Material> m = e.renderer->MaterialFor(s);
                Material* material = m ? m.get() : defaultMaterial.get();
                const float distance = IsTransparent(*material) ? middle : nearest;
                DrawItem item{e.mesh, s, material, ProgramFor(*material, litHere), &e, nullptr, distance};
                (IsTransparent(*material) ? transparent : opaque).push_back(item);
            }
        }
        if (QualitySettings::effects) {
            for (ParticleSystem* ps : RenderRegistry::ParticleSystems()) {
                if (ps->ParticleCount() == 0 || !(Layers::Bit(ps->Owner().Layer()) & camera.cullingMask))
                    continue;
                // The particle program is used whatever shader the material names.
                Material* material = ps->material ? ps->material.get() : defaultParticleMaterial.get();
                const float distance = glm::length(ps->GetTransform().Position() - cameraPos);
                transparent.push_back(
                    {particleQuad.get(), 0, material, PROGRAM_PARTICLE, nullptr, ps, distance});
            }
        }
        SortFrontToBack();
        // The render queue comes first, then far to near, because blending is only right over what
        // is already drawn behind. The stable sort keeps equal ones from swapping places between
        // frames.
        std::stable_sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.material->renderQueue != b.material->renderQueue)
                return a.material->renderQueue < b.material->renderQueue;
            return a.distance > b.distance;
        });
    }

    float BoxDistance(const Bounds& b) const {
        // Per axis, how far the camera lies beyond the box's side, zero when within it. A camera
        // 10 from the centre along x with extents of 4 is 6 away; inside the box the result is 0.
        const Vector3 outside = glm::max(glm::abs(cameraPos - b.center) - b.extents, Vector3(0));
        return glm::length(outside);
    }

    // Opaque draws near to far, so the depth test spares the pixels behind
    // them their shading; yet repeated props stay one instanced draw: each
    // batch (program, material, mesh, submesh) goes at the distance of its
    // nearest instance, its instances near to far. The submeshes of one
    // renderer go in order, which puts a city cell's road before the
    // ground it covers.
    void SortFrontToBack() {
        const auto sameBatch = [](const DrawItem& a, const DrawItem& b) {
            return a.program == b.program && a.material == b.material && a.mesh == b.mesh &&
                   a.submesh == b.submesh;
        };
        // The first four keys bring the instances of a batch together and the last orders them, so
        // a batch's first item is also its nearest.
        std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.program != b.program) return a.program < b.program;
            if (a.material != b.material) return a.material < b.material;
            if (a.mesh != b.mesh) return a.mesh < b.mesh;
            if (a.submesh != b.submesh) return a.submesh < b.submesh;
            return a.distance < b.distance;
        });
        batches.clear();
        for (std::size_t i = 0; i < opaque.size();) {
            std::size_t end = i + 1;
            while (end < opaque.size() && sameBatch(opaque[end], opaque[i]))
                ++end;
            // For a mesh with instances at 5 and 40 and another mesh at 20, the order becomes 5,
            // 40, 20: the first batch goes at 5 and stays whole.
            batches.push_back({opaque[i].distance, opaque[i].submesh, i, end});
            i = end;
        }
        std::stable_sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) {
            if (a.distance != b.distance) return a.distance < b.distance;
            // Submeshes of one renderer share the same box distance, so this tie-break is what
            // keeps them in order.
            return a.submesh < b.submesh;
        });
        sorted.clear();
        for (const Batch& b : batches)
            sorted.insert(sorted.end(), opaque.begin() + static_cast<std::ptrdiff_t>(b.begin),
                          opaque.begin() + static_cast<std::ptrdiff_t>(b.end));
        // The swap keeps both vectors' memory for the next camera.
        opaque.swap(sorted);
    }
    // A run [begin, end) of the sorted opaque list that shares program, material, mesh and
    // submesh.
    struct Batch {
        float distance;
        int submesh;
        std::size_t begin, end;
    };
    std::vector<Batch> batches;
    std::vector<DrawItem> sorted;

    // ---- drawing ----

    void AppendInstance(const Entry& e, const Color& tint = Color::White()) {
        const std::size_t at = instanceData.size();
        instanceData.resize(at + RenderLayout::INSTANCE_FLOATS);
        // Taken after the resize, which may move the whole vector.
        float* out = &instanceData[at];
        PutMatrix(out, e.model);
        std::copy(e.normalRows.begin(), e.normalRows.end(), out + 16);
        out[28] = tint.r;
        out[29] = tint.g;
        out[30] = tint.b;
        out[31] = tint.a;
    }

    // Adds one instance per particle, in the same 32 floats as a mesh but with another meaning:
    // the matrix's first column carries the stretched velocity, its last the position and size.
    // The uBillboard uniform tells the shader which of the two it is given.
    void AppendParticles(ParticleSystem& ps) {
        const bool local = ps.simulationSpace == eSimulationSpace::Local;
        const Matrix4 model = ps.GetTransform().LocalToWorld();
        const float stretch = ps.velocityStretch;
        for (const Particle& p : ps.GetParticles()) {
            // Runs from 0 at birth to 1 at death: with 1 second left of 4 it is 0.75. The small
            // floor avoids dividing by a zero lifetime.
            const float age = 1.f - Math::Clamp01(p.remainingLifetime / std::max(p.startLifetime, 1e-4f));
            const Vector3 pos = local ? Vector3(model * Vector4(p.position, 1.f)) : p.position;
            // The zero w leaves the system's position out, since a velocity only turns and scales
            // with its parent.
            Vector3 vel = local ? Vector3(model * Vector4(p.velocity, 0.f)) : p.velocity;
            const float size = p.startSize * Math::Lerp(1.f, ps.sizeOverLifetimeEnd, age);
            const Color base = p.startColor.ToColor();
            const Color& c0 = ps.colorOverLifetimeStart;
            const Color& c1 = ps.colorOverLifetimeEnd;
            const std::size_t at = instanceData.size();
            // New floats start at zero, so the slots not written below hold no leftovers.
            instanceData.resize(at + RenderLayout::INSTANCE_FLOATS, 0.f);
            float* out = &instanceData[at];
            vel *= stretch;
            out[0] = vel.x;
            out[1] = vel.y;
            out[2] = vel.z;
            out[12] = pos.x;
            out[13] = pos.y;
            out[14] = pos.z;
            out[15] = size;
            // The particle's own colour is multiplied by the system's colour at this age, alpha
            // included.
            out[28] = base.r * Math::Lerp(c0.r, c1.r, age);
            out[29] = base.g * Math::Lerp(c0.g, c1.g, age);
            out[30] = base.b * Math::Lerp(c0.b, c1.b, age);
            out[31] = base.a * Math::Lerp(c0.a, c1.a, age);
        }
        building.particles += ps.ParticleCount();
    }

    void UploadInstances() {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        // Handing over fresh storage each time lets earlier draws keep reading the old contents
        // without a wait.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData.size() * sizeof(float)),
                     instanceData.data(), GL_STREAM_DRAW);
    }

    // Sends what stays the same for a whole camera. Uniforms belong to a program, so DrawList
    // calls this each time it switches to another one, which must already be in use.
    void SetCameraUniforms(GlProgram& p) {
        glUniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform3fv(p.Uniform("uCameraPos"), 1, glm::value_ptr(cameraPos));
        glUniform3fv(p.Uniform("uCameraRight"), 1, glm::value_ptr(cameraRight));
        glUniform3fv(p.Uniform("uCameraUp"), 1, glm::value_ptr(cameraUp));
        // The mode is sent as its place in the enum, Off being 0 and ExponentialSquared 3, so
        // reordering eFogMode changes what the shader receives.
        const float fogMode = static_cast<float>(static_cast<int>(RenderSettings::fogMode));
        const Color fc = RenderSettings::fogColor;
        glUniform4f(p.Uniform("uFogColor"), fc.r, fc.g, fc.b, fc.a);
        glUniform4f(p.Uniform("uFogParams"), fogMode, RenderSettings::fogDensity,
                    RenderSettings::fogStartDistance, RenderSettings::fogEndDistance);
        const Color a = RenderSettings::ambientLight;
        const float ai = RenderSettings::ambientIntensity;
        glUniform3f(p.Uniform("uAmbient"), a.r * ai, a.g * ai, a.b * ai);
        glUniform3fv(p.Uniform("uSunDirection"), 1, glm::value_ptr(sunDirection));
        glUniform3fv(p.Uniform("uSunColor"), 1, glm::value_ptr(sunColor));
        // Unit 0 holds the material's texture and unit 1 the shadow map, as bound by
        // SetMaterialUniforms and RenderShadows.
        glUniform1i(p.Uniform("uMainTex"), 0);
        glUniform1i(p.Uniform("uShadowMap"), 1);
        glUniform1i(p.Uniform("uShadows"), shadowsOn ? 1 : 0);
        glUniform1i(p.Uniform("uSoftShadows"), QualitySettings::softShadows ? 1 : 0);
        glUniform1f(p.Uniform("uShadowTexel"), shadowSize > 0 ? 1.f / static_cast<float>(shadowSize) : 0.f);
        glUniformMatrix4fv(p.Uniform("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(shadowMatrix));
        // Starts the program with every light and brings handedLights in step with it; DrawList
        // then narrows the set for each draw.
        SetLightUniforms(p, AllLights());
    }

    // ---- the lights a draw is handed ----

    using LightMask = std::uint32_t;
    // One bit per entry of `lights`: three lights give binary 111, and none gives 0.
    LightMask AllLights() const { return (LightMask{1} << lights.size()) - 1; }

    // The lights whose reach meets a box: only they can light what is in it.
    LightMask LightsMeeting(const Bounds& b) const {
        LightMask mask = 0;
        for (std::size_t i = 0; i < lights.size(); ++i) {
            // The same box distance as in BoxDistance, measured from the light and compared
            // squared to spare the root. A box that just touches the edge of the range counts as
            // unlit.
            const Vector3 outside = glm::max(glm::abs(lights[i].position - b.center) - b.extents, Vector3(0));
            if (glm::dot(outside, outside) >= lights[i].range * lights[i].range) continue;
            // A spot lights nothing wholly behind it (the road under and
            // behind the bus, for its head lights).
            if (lights[i].spot) {
                const Vector3& f = lights[i].forward;
                const float reach = glm::dot(glm::abs(f), b.extents);
                // For a spot at z = 0 facing +z, a box centred at -5 with extents 3 reaches only
                // -2 and is skipped; with extents 6 it reaches 1 and stays. The cone's sides are
                // not tested, so a box beside the beam may be kept.
                if (glm::dot(f, b.center - lights[i].position) + reach < 0.f) continue;
            }
            mask |= LightMask{1} << i;
        }
        return mask;
    }

    // Packs the chosen lights closely into three vec4 arrays: position with range, colour with the
    // spot flag, and direction with the cone's cosine. Only the first uLightCount entries matter;
    // the rest are sent as zeros.
    void SetLightUniforms(GlProgram& p, LightMask mask) {
        std::array<float, std::size_t{4} * ShaderSources::MAX_LIGHTS> pos{}, col{}, spot{};
        std::size_t n = 0;
        for (std::size_t i = 0; i < lights.size(); ++i) {
            if (!(mask & (LightMask{1} << i))) continue;
            const SceneLight& l = lights[i];
            pos[n * 4 + 0] = l.position.x;
            pos[n * 4 + 1] = l.position.y;
            pos[n * 4 + 2] = l.position.z;
            pos[n * 4 + 3] = l.range;
            col[n * 4 + 0] = l.color.x;
            col[n * 4 + 1] = l.color.y;
            col[n * 4 + 2] = l.color.z;
            spot[n * 4 + 0] = l.forward.x;
            spot[n * 4 + 1] = l.forward.y;
            spot[n * 4 + 2] = l.forward.z;
            col[n * 4 + 3] = l.spot ? 1.f : 0.f;
            spot[n * 4 + 3] = l.cosHalfAngle;
            ++n;
        }
        glUniform1i(p.Uniform("uLightCount"), static_cast<int>(n));
        glUniform4fv(p.Uniform("uLightPosition"), ShaderSources::MAX_LIGHTS, pos.data());
        glUniform4fv(p.Uniform("uLightColor"), ShaderSources::MAX_LIGHTS, col.data());
        glUniform4fv(p.Uniform("uLightSpot"), ShaderSources::MAX_LIGHTS, spot.data());
        handedLights = mask;
    }
    // The lights the program in use was last given, compared in DrawList to save repeated uploads.
    // It holds for that program alone.
    LightMask handedLights = 0;

    void SetMaterialUniforms(GlProgram& p, Material& m) {
        auto slot = m.Textures().find("_MainTex");
        Texture* texture = nullptr;
        Vector2 offset(0), scale(1);
        if (slot != m.Textures().end()) {
            texture = slot->second.texture.get();
            offset = slot->second.offset;
            scale = slot->second.scale;
        }
        // Something valid has to be on unit 0 in any case, so plain white stands in for a texture
        // that is absent or does not bind.
        if (!texture || !texture->Bind(0)) Texture::White()->Bind(0);
        glUniform1i(p.Uniform("uHasTexture"), texture ? 1 : 0);
        glUniform4f(p.Uniform("uMainTexST"), scale.x, scale.y, offset.x, offset.y);
        const Color c = m.GetColor("_Color");
        glUniform4f(p.Uniform("uColor"), c.r, c.g, c.b, c.a);
        const Color e = m.GetColor("_EmissionColor");
        glUniform3f(p.Uniform("uEmission"), e.r, e.g, e.b);
        glUniform1f(p.Uniform("uCutoff"), m.GetFloat("_Cutoff"));
        if (m.doubleSided)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        // Blended materials test depth but do not write it, so one of them cannot hide another
        // drawn after it.
        switch (m.renderMode) {
        case eRenderMode::Opaque:
        case eRenderMode::Cutout:
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            break;
        case eRenderMode::Transparent:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            break;
        case eRenderMode::Additive:
            glEnable(GL_BLEND);
            // Adding to what is there, weighted by alpha, gives the same sum in any order;
            // DrawList relies on that to batch these.
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            glDepthMask(GL_FALSE);
            break;
        }
    }

    void Draw(Mesh& mesh, int submesh, int instances) {
        if (instances <= 0 || !mesh.BindForDraw(instanceBuffer)) return;
        // IndexOffset is in bytes and DrawRange counts indices: byte 1200 is index 300 with
        // four-byte indices.
        DrawRange(mesh.IndexOffset(submesh) / sizeof(std::uint32_t),
                  static_cast<std::size_t>(mesh.IndexCount(submesh)), instances);
        building.instances += instances;
    }

    // Indices [first, first + count) of the bound mesh.
    void DrawRange(std::size_t first, std::size_t count, int instances) {
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(first * sizeof(std::uint32_t)), instances);
        ++building.drawCalls;
        building.triangles += static_cast<int>(count / 3) * instances;
    }

    // Adds a submesh's indices that `keep` keeps: piece by piece where the
    // mesh is cut into pieces of ground, else all of them. Neighbours in
    // the buffer join into one range.
    template <class Keep> void AddRanges(const Entry& e, int submesh, const Keep& keep) {
        // A piece's `first` counts from the start of its submesh, so the submesh's own start is
        // added to it.
        const std::size_t base = e.mesh->IndexOffset(submesh) / sizeof(std::uint32_t);
        const auto add = [&](std::size_t first, std::size_t count) {
            // Pieces (0, 300) and (300, 300) become one range of 600 and so one draw call. Since
            // `ranges` lives on between calls, neighbouring submeshes join in the same way.
            if (!ranges.empty() && ranges.back().first + ranges.back().second == first)
                ranges.back().second += count;
            else
                ranges.emplace_back(first, count);
        };
        const std::vector<MeshPiece>& pieces = e.mesh->Pieces(submesh);
        if (pieces.empty()) {
            add(base, static_cast<std::size_t>(e.mesh->IndexCount(submesh)));
            return;
        }
        for (const MeshPiece& piece : pieces)
            if (keep(piece.bounds.Transformed(e.model))) add(base + piece.first, piece.count);
    }

    void DrawRanges(int instances) {
        for (const auto& [first, count] : ranges)
            DrawRange(first, count, instances);
        // Emptied here so the next mesh does not inherit these ranges, which index the mesh bound
        // now.
        ranges.clear();
    }

    // Draws the items in the order given, switching program and material only where they change.
    // With `batch` set, alike neighbours become one instanced draw. The transparent list is drawn
    // without it, since merging blended things could break their far-to-near order.
    void DrawList(std::vector<DrawItem>& items, bool batch) {
        eProgram current = PROGRAM_COUNT;
        Material* currentMaterial = nullptr;
        std::size_t i = 0;
        while (i < items.size()) {
            DrawItem& first = items[i];
            std::size_t end = i + 1;
            // Additive things add up in any order: alike ones in a row
            // (the street lamps' pools) go as one instanced draw.
            if (first.entry && (batch || first.material->renderMode == eRenderMode::Additive))
                while (end < items.size() && items[end].entry && items[end].material == first.material &&
                       items[end].mesh == first.mesh && items[end].submesh == first.submesh)
                    ++end;
            GlProgram* built = Program(first.program);
            if (!built) {
                i = end;
                continue;
            }
            GlProgram& program = *built;
            if (first.program != current) {
                program.Use();
                SetCameraUniforms(program);
                current = first.program;
                // Material uniforms belong to the program, so after a switch even the same
                // material has to be sent again.
                currentMaterial = nullptr;
            }
            if (first.material != currentMaterial) {
                SetMaterialUniforms(program, *first.material);
                currentMaterial = first.material;
            }
            glUniform1i(program.Uniform("uBillboard"), first.particles ? 1 : 0);
            // Billboards have no back to hide, so this overrides what the material asked for.
            if (first.particles) glDisable(GL_CULL_FACE);
            instanceData.clear();
            // A particle system is a run of its own but adds many instances, which is why the
            // count below comes from the data's size and not from the length of the run.
            for (std::size_t k = i; k < end; ++k) {
                if (items[k].particles)
                    AppendParticles(*items[k].particles);
                else
                    AppendInstance(*items[k].entry);
            }
            UploadInstances();
            // Each draw is handed only the lights that reach what it draws.
            if (UsesLights(first.program)) {
                // A batch gets the union of the lights that meet any of its instances, because one
                // draw call has one set of uniforms.
                LightMask meeting = 0;
                for (std::size_t k = i; k < end; ++k)
                    if (items[k].entry) meeting |= LightsMeeting(items[k].entry->bounds);
                if (meeting != handedLights) SetLightUniforms(program, meeting);
            }
            Draw(*first.mesh, first.submesh,
                 static_cast<int>(instanceData.size() / RenderLayout::INSTANCE_FLOATS));
            i = end;
        }
    }

    void DrawSky(const Camera& camera, Material& sky) {
        GlProgram* program = Program(PROGRAM_SKY);
        if (!program) return;
        GlProgram& p = *program;
        p.Use();
        // Direction only: the sky is infinitely far.
        Matrix4 view = camera.ViewMatrix();
        // Dropping the translation keeps the sky still as the camera moves; only its turning
        // counts.
        view[3] = Vector4(0, 0, 0, 1);
        const Matrix4 inv = glm::inverse(camera.ProjectionMatrix() * view);
        glUniformMatrix4fv(p.Uniform("uInverseViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
        SkyShader::SetUniforms(p, sky);
        // The sky shader gets the direction towards the sun, the opposite of what the lit programs
        // get under the same uniform name.
        const Vector3 toSun = -sunDirection;
        glUniform3fv(p.Uniform("uSunDirection"), 1, glm::value_ptr(toSun));
        // Capped at 1.5 per channel, so a very strong sun does not overwhelm the sky.
        const Vector3 sc = glm::min(sunColor, Vector3(1.5f));
        glUniform3fv(p.Uniform("uSunColor"), 1, glm::value_ptr(sc));
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glDepthMask(GL_FALSE);
        // The depth buffer was cleared to the far plane, where the sky lies, so equal depths have
        // to pass.
        glDepthFunc(GL_LEQUAL);
        glBindVertexArray(skyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        glDepthMask(GL_TRUE);
        ++building.drawCalls;
        building.triangles += 1;
    }

    // Draws the casters' depth as the sun sees them and sets up the matrix that looks it up. It
    // binds its own framebuffer and changes viewport and culling, so RenderCamera runs it before
    // binding the camera's target.
    void RenderShadows(const Camera& camera) {
        // Cleared first, so each early return below leaves this camera without shadows instead of
        // with the previous camera's. Cameras that draw into a texture get none.
        shadowsOn = false;
        if (!QualitySettings::shadows || !sunLight || !sunLight->shadows || camera.targetTexture) return;
        if (glm::length(sunColor) <= 0.f) return;
        const int size = std::clamp(QualitySettings::shadowMapSize, 256, 4096);
        if (!EnsureShadowMap(size)) return;
        const float distance = std::max(QualitySettings::shadowDistance, 1.f);
        // At a shadow distance of 60 the box is 36 to each side of a centre 27 ahead of the
        // camera. Seen at right angles to the sun, it reaches from 9 behind the camera to 63 in
        // front.
        const float radius = distance * 0.6f;
        Vector3 centre = cameraPos + camera.GetTransform().Forward() * (distance * 0.45f);
        // The box follows the camera in whole texels, so shadow edges hold still.
        const Quaternion lightRot = Math::LookRotation(
            sunDirection, std::abs(sunDirection.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0));
        const Matrix4 lightPose = glm::mat4_cast(lightRot);
        const Matrix4 lightView0 = glm::inverse(lightPose);
        Vector3 local = Vector3(lightView0 * Vector4(centre, 1.f));
        // With radius 36 and a 2048 map a texel covers 72 / 2048, about 0.035 units. The centre is
        // rounded down to such steps in the light's own axes and then turned back to world space.
        const float texel = 2.f * radius / static_cast<float>(size);
        local.x = std::floor(local.x / texel) * texel;
        local.y = std::floor(local.y / texel) * texel;
        centre = Vector3(lightPose * Vector4(local, 1.f));
        // Pulled back three radii, with a depth of six, so casters well outside the box towards
        // the sun still throw their shadows into it.
        const Vector3 eye = centre - sunDirection * (radius * 3.f);
        const Matrix4 view = glm::inverse(glm::translate(Matrix4(1.f), eye) * lightPose);
        const Matrix4 proj = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.1f, radius * 6.f);
        const Matrix4 lightViewProj = proj * view;
        const Frustum frustum(lightViewProj);

        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glViewport(0, 0, size, size);
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_BLEND);
        if (QualitySettings::shadowFarSides) {
            glEnable(GL_CULL_FACE);
            glFrontFace(GL_CW);
            // Triangles are wound clockwise, so culling the front leaves the sides turned away
            // from the sun.
            glCullFace(GL_FRONT);
        } else {
            glDisable(GL_CULL_FACE);
        }
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depth slightly away from the light, so a surface does not shadow
        // itself in stripes.
        glPolygonOffset(1.5f, 2.f);
        GlProgram* shadow = Program(PROGRAM_SHADOW);
        if (!shadow) return;
        GlProgram& p = *shadow;
        p.Use();
        glUniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj));

        // Taken from all entries and tested against the light's box, not the camera's view:
        // something off screen can still cast a shadow into it.
        std::vector<const Entry*> casters;
        for (const Entry& e : entries)
            if (e.renderer->castShadows && (e.layerBit & camera.cullingMask) && frustum.Overlaps(e.bounds))
                casters.push_back(&e);
        // Only the mesh matters for depth, so casters are grouped by it regardless of material and
        // each group is one instanced draw.
        std::sort(casters.begin(), casters.end(),
                  [](const Entry* a, const Entry* b) { return a->mesh < b->mesh; });
        const int drawsBefore = building.drawCalls;
        const int trianglesBefore = building.triangles;
        for (std::size_t i = 0; i < casters.size();) {
            std::size_t end = i + 1;
            while (end < casters.size() && casters[end]->mesh == casters[i]->mesh)
                ++end;
            instanceData.clear();
            for (std::size_t k = i; k < end; ++k)
                AppendInstance(*casters[k]);
            UploadInstances();
            Mesh& mesh = *casters[i]->mesh;
            const int count = static_cast<int>(end - i);
            if (mesh.BindForDraw(instanceBuffer, count == 1)) {
                // Every submesh casts, whatever its material; a lone large
                // one only with the pieces of ground the shadow reaches.
                ranges.clear();
                for (int s = 0; s < mesh.SubMeshCount(); ++s) {
                    // All instances share one set of index ranges, so a piece out of reach for one
                    // may be needed by another. Pieces are therefore only left out when there is a
                    // single caster.
                    if (count == 1)
                        AddRanges(*casters[i], s, [&](const Bounds& b) { return frustum.Overlaps(b); });
                    else
                        AddRanges(*casters[i], s, [](const Bounds&) { return true; });
                }
                DrawRanges(count);
            }
            i = end;
        }
        // DrawRange already counted these in the totals; the difference gives the shadows' share.
        building.shadowDrawCalls += building.drawCalls - drawsBefore;
        building.shadowTriangles += building.triangles - trianglesBefore;
        glDisable(GL_POLYGON_OFFSET_FILL);
        glCullFace(GL_BACK);
        glBindVertexArray(0);
        // Maps clip space from -1..1 to the 0..1 of texture coordinates and depth: -1 becomes 0
        // and 1 becomes 1. The last column holds the added halves.
        const Matrix4 bias(0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1.f);
        shadowMatrix = bias * lightViewProj;
        shadowsOn = true;
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
        // Later texture binds expect unit 0 to be active; the shadow map stays bound on unit 1.
        glActiveTexture(GL_TEXTURE0);
    }

    // Draws one camera from start to finish. The camera's position and axes come first, because
    // light ranking, sorting and billboards read them; then lights, since draws choose their
    // program by them; then shadows, and last the target itself.
    void RenderCamera(Camera& camera) {
        ++building.cameras;
        const Transform& t = camera.GetTransform();
        cameraPos = t.Position();
        cameraRight = t.Right();
        cameraUp = t.Up();
        viewProj = camera.ViewProjectionMatrix();
        const Frustum frustum(viewProj);
        GatherLights(frustum);
        GatherDraws(camera, frustum, true);
        RenderShadows(camera);

        int targetW = device.Width(), targetH = device.Height();
        int vw = std::max(1, camera.PixelWidth());
        int vh = std::max(1, camera.PixelHeight());
        const ViewportRect& r = camera.rect;
        if (camera.targetTexture) {
            camera.targetTexture->BindTarget();
            targetW = camera.targetTexture->Width();
            targetH = camera.targetTexture->Height();
        } else {
            BindSceneTarget();
            if (scaledInUse) {
                targetW = scaledWidth;
                targetH = scaledHeight;
                // The smaller scene target needs the viewport worked out again from the camera's
                // rect: a width of 0.25 on a 960 pixel target is 240 pixels.
                vw = std::max(1, static_cast<int>(std::lround(r.width * static_cast<float>(targetW))));
                vh = std::max(1, static_cast<int>(std::lround(r.height * static_cast<float>(targetH))));
            }
        }
        const int vx = static_cast<int>(std::lround(r.x * static_cast<float>(targetW)));
        const int vy = static_cast<int>(std::lround(r.y * static_cast<float>(targetH)));
        glViewport(vx, vy, vw, vh);
        // A clear ignores the viewport but obeys the scissor, so this keeps a camera from wiping
        // the rest of the target.
        glScissor(vx, vy, vw, vh);
        glEnable(GL_SCISSOR_TEST);
        // Clearing obeys the write masks too, and blended materials leave depth writing off.
        glDepthMask(GL_TRUE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        Material* sky = RenderSettings::skybox.get();
        switch (camera.clearFlags) {
        // A sky camera clears to its background colour as well, which is what shows when no sky
        // material is set.
        case eCameraClear::Skybox:
        case eCameraClear::SolidColor: {
            const Color c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, 1.f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case eCameraClear::Depth:
            // Keeps the colour already there, so this camera's picture lies over the earlier ones.
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case eCameraClear::Nothing:
            break;
        }
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        // Set again here because the shadow pass may have changed the culling, and meshes are
        // wound clockwise.
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);
        DrawList(opaque, true);
        // After the opaque things, at the far plane: only the pixels they
        // left uncovered pay for the sky.
        if (camera.clearFlags == eCameraClear::Skybox && sky) DrawSky(camera, *sky);
        DrawList(transparent, false);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glDisable(GL_SCISSOR_TEST);
        glBindVertexArray(0);
    }

    // Gives each overlay the same starting state: the frame bound, no depth test or culling, plain
    // alpha blending and no program in use.
    void ResetForOverlay() {
        device.BindFrameTarget();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_TRUE);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(0);
        glUseProgram(0);
    }

    void Notify(MeshRenderer& renderer, bool visible) {
        // A callback may destroy components or change the list being walked, so Refs are collected
        // first and each is checked before its call.
        std::vector<Ref<Component>> targets;
        for (const auto& c : renderer.Owner().Components())
            targets.emplace_back(c.get());
        for (auto& c : targets) {
            if (!c) continue;
            if (visible)
                c->OnBecameVisible();
            else
                c->OnBecameInvisible();
        }
    }

    // Compares this frame's seen renderers with the last report's and tells the owners' components
    // what changed, first those that left view and then those that entered.
    void ReportVisibility() {
        // Collected before any callback runs, because entries hold raw pointers that a callback
        // could leave dangling.
        std::vector<Ref<MeshRenderer>> now;
        for (const Entry& e : entries)
            if (e.renderer->seenThisFrame_) now.emplace_back(e.renderer);
        // Left every view (or stopped being drawn at all).
        for (auto& ref : visibleSet) {
            MeshRenderer* r = ref.Get();
            if (!r || !r->visible_) continue;
            // A disabled renderer is no longer gathered, so its seen flag is out of date; the
            // enabled test covers that case.
            const bool stillSeen = r->IsActiveAndEnabled() && r->seenThisFrame_;
            if (!stillSeen) {
                // Set before the callbacks, so the flag is already right for any code they run.
                r->visible_ = false;
                Notify(*r, false);
            }
        }
        for (auto& ref : now) {
            MeshRenderer* r = ref.Get();
            if (r && !r->visible_) {
                r->visible_ = true;
                Notify(*r, true);
            }
        }
        visibleSet = std::move(now);
    }

    // Draws the scene without overlays and leaves the frame target bound for them. Counts start
    // from zero even when there is no context, so such a frame reports no work.
    void RenderAll() {
        building = {};
        if (!EnsureGl()) return;
        Screen::SetSize(device.Width(), device.Height());
        GatherEntries();
        FindSun();
        std::vector<Camera*> cameras = Camera::AllCameras();
        // Cameras drawing into textures go first, so the screen can show them.
        std::stable_partition(cameras.begin(), cameras.end(),
                              [](Camera* c) { return c->targetTexture != nullptr; });
        if (cameras.empty()) {
            // With no camera nothing else would clear the frame, so it is painted black.
            device.BindFrameTarget();
            glClearColor(0, 0, 0, 1);
            glDepthMask(GL_TRUE);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        ChooseSceneTarget();
        for (Camera* camera : cameras)
            RenderCamera(*camera);
        Upscale();
        // What was painted and is not drawn yet goes up a little each frame,
        // so the first frame to show it does not pay for it.
        Texture::UploadPending(PENDING_UPLOAD_MS);
        device.BindFrameTarget();
    }
};

// The device is kept by reference, so it has to outlive the renderer.
Renderer::Renderer(GraphicsDevice& device) : impl_(std::make_unique<Impl>(device)) {}
// The pointer is followed at once and must not be null.
Renderer::Renderer(GraphicsDevice* device) : Renderer(*device) {}
Renderer::~Renderer() = default;

void Renderer::OnFrameBegin() {
    Screen::SetSize(impl_->device.Width(), impl_->device.Height());
}

void Renderer::OnAnimate(float dt) {
    // Effects that are not drawn are not worth moving either; they take up
    // where they were when the quality brings them back.
    if (!QualitySettings::effects) return;
    // A system may stop or destroy others from its callbacks; walk a copy.
    std::vector<Ref<ParticleSystem>> systems(RenderRegistry::ParticleSystems().begin(),
                                             RenderRegistry::ParticleSystems().end());
    // Each Ref is tested just before use, since an earlier system's callbacks may have destroyed
    // this one.
    for (auto& ps : systems)
        if (ps) ps->Simulate(dt);
}

// The same frame without overlays: the counts are published and visibility is reported just as in
// OnRender.
void Renderer::RenderScene() {
    impl_->RenderAll();
    impl_->stats = impl_->building;
    impl_->ReportVisibility();
}

void Renderer::OnRender() {
    impl_->RenderAll();
    if (impl_->programsOk) {
        // An overlay may add or remove overlays while it draws, so a copy is walked. The search
        // below skips one that has been removed meanwhile, whose pointer may no longer be valid;
        // one added meanwhile waits for the next frame.
        const std::vector<OverlayDrawer*> overlays = impl_->overlays;
        for (OverlayDrawer* overlay : overlays) {
            if (std::find(impl_->overlays.begin(), impl_->overlays.end(), overlay) == impl_->overlays.end())
                continue;
            // Repeated for each overlay, as the one before may have left any GL state behind.
            impl_->ResetForOverlay();
            overlay->DrawOverlay(impl_->device.Width(), impl_->device.Height());
            const OverlayDraws draws = overlay->LastDraws();
            RenderStats& b = impl_->building;
            // Overlay draws count both in the totals and in their own share, as RenderStats
            // describes.
            b.overlayDrawCalls += draws.drawCalls;
            b.overlayTriangles += draws.triangles;
            b.drawCalls += draws.drawCalls;
            b.triangles += draws.triangles;
        }
        impl_->device.BindFrameTarget();
    }
    // Published after the overlays so their draws are included, and before the callbacks so those
    // read this frame's numbers.
    impl_->stats = impl_->building;
    impl_->ReportVisibility();
}

// Null and already added overlays are ignored. Overlays draw in the order they were added, so
// later ones lie on top. The pointer is not owned: remove an overlay before destroying it.
void Renderer::AddOverlay(OverlayDrawer* overlay) {
    if (overlay &&
        std::find(impl_->overlays.begin(), impl_->overlays.end(), overlay) == impl_->overlays.end())
        impl_->overlays.push_back(overlay);
}

void Renderer::RemoveOverlay(OverlayDrawer* overlay) {
    auto it = std::find(impl_->overlays.begin(), impl_->overlays.end(), overlay);
    if (it != impl_->overlays.end()) impl_->overlays.erase(it);
}

const RenderStats& Renderer::Stats() const {
    // The reference stays good as long as the renderer lives, but its contents change with each
    // frame; copy it to compare frames.
    return impl_->stats;
}
GraphicsDevice& Renderer::Device() const {
    return impl_->device;
}

} // namespace engine
