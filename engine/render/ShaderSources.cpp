/*
 * Holds the GLSL text of the mesh, particle, shadow and upscale programs, joined at compile time
 * from raw strings and shared macros, so a change to a macro reaches each shader that names it. A
 * vertex shader hands its out variables to a fragment shader by name, so both ends of a pair have
 * to change together. The light arrays and loop spell out 8, which must stay equal to MAX_LIGHTS.
 * The constants have external linkage through the extern declarations in the header; without that
 * include, const would keep them local to this translation unit. WithDefines turns a source into a
 * variant at run time.
 */
#include "engine/render/ShaderSources.h"

#include <string>

namespace engine::ShaderSources {

// The vertex attributes and, per instance, the model matrix, the rows of
// its normal matrix and a colour (RenderLayout).
#define LINTAS_VERTEX_INPUTS_GLSL                                                                            \
    "layout(location = 0) in vec3 aPosition;\n"                                                              \
    "layout(location = 1) in vec3 aNormal;\n"                                                                \
    "layout(location = 2) in vec2 aUV;\n"                                                                    \
    "layout(location = 3) in vec4 aColor;\n"                                                                 \
    "layout(location = 4) in vec4 iModel0;\n"                                                                \
    "layout(location = 5) in vec4 iModel1;\n"                                                                \
    "layout(location = 6) in vec4 iModel2;\n"                                                                \
    "layout(location = 7) in vec4 iModel3;\n"                                                                \
    "layout(location = 8) in vec4 iNormal0;\n"                                                               \
    "layout(location = 9) in vec4 iNormal1;\n"                                                               \
    "layout(location = 10) in vec4 iNormal2;\n"                                                              \
    "layout(location = 11) in vec4 iColor;\n"

const char* const LIT_VERTEX = "#version 300 es\n" LINTAS_VERTEX_INPUTS_GLSL R"(
uniform mat4 uViewProj;
uniform vec4 uMainTexST;
uniform mat4 uShadowMatrix;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform int uBillboard;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec4 vShadow;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world;
    if (uBillboard == 1) {
        // Particles: the quad turns to the camera; column 0 holds the
        // stretch direction (length 0 when square) and w the size.
        vec3 centre = iModel3.xyz;
        float size = iModel3.w;
        vec3 stretch = iModel0.xyz;
        vec3 right = uCameraRight * size;
        vec3 up = uCameraUp * size + stretch;
        if (dot(stretch, stretch) > 0.0) {
            vec3 along = normalize(stretch);
            vec3 side = normalize(cross(along, normalize(cross(uCameraRight, uCameraUp))));
            right = side * size;
            up = along * size + stretch;
        }
        world = vec4(centre + right * aPosition.x + up * aPosition.y, 1.0);
        vNormal = -normalize(cross(uCameraRight, uCameraUp));
    } else {
        world = model * vec4(aPosition, 1.0);
        vNormal = mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz) * aNormal;
    }
    vWorld = world.xyz;
    vUV = aUV * uMainTexST.xy + uMainTexST.zw;
    vColor = aColor * iColor;
    vShadow = uShadowMatrix * world;
    gl_Position = uViewProj * world;
}
)";

// How much of a point's own colour the fog leaves (1: all of it).
#define LINTAS_FOG_FACTOR_GLSL                                                                               \
    "uniform vec4 uFogParams;\n" /* mode, density, start, end */                                             \
    "uniform vec3 uCameraPos;\n"                                                                             \
    "float FogFactor(vec3 world) {\n"                                                                        \
    "    float mode = uFogParams.x;\n"                                                                       \
    "    if (mode < 0.5) return 1.0;\n"                                                                      \
    "    float d = length(world - uCameraPos);\n"                                                            \
    "    if (mode < 1.5) return clamp((uFogParams.w - d) / max(uFogParams.w - uFogParams.z, 0.001), 0.0, "   \
    "1.0);\n"                                                                                                \
    "    if (mode < 2.5) return exp(-uFogParams.y * d);\n"                                                   \
    "    return exp(-(uFogParams.y * d) * (uFogParams.y * d));\n"                                            \
    "}\n"

// The factor is kept apart from the colour so that FAST_LIT_VERTEX can work it out without
// declaring uFogColor. The mode arrives as a float and is compared at the halves: 0 is no fog, 1
// linear, 2 exponential, 3 exponential squared. Linear fog from 10 to 50 leaves (50 - 30) / 40 =
// 0.5 of the colour at distance 30; the max with 0.001 prevents a division by zero when start and
// end are equal. With density 0.02 at distance 50 both exponential modes leave exp(-1), about
// 0.37.
#define LINTAS_FOG_GLSL                                                                                      \
    LINTAS_FOG_FACTOR_GLSL                                                                                   \
    "uniform vec4 uFogColor;\n"                                                                              \
    "vec3 ApplyFog(vec3 colour, vec3 world) { return mix(uFogColor.rgb, colour, FogFactor(world)); }\n"

// Point and spot lights: position and range, colour times intensity (w 1
// for spots), the spot's forward and the cosine of its half angle.
#define LINTAS_LAMPS_GLSL                                                                                    \
    "uniform int uLightCount;\n"                                                                             \
    "uniform vec4 uLightPosition[8];\n"                                                                      \
    "uniform vec4 uLightColor[8];\n"                                                                         \
    "uniform vec4 uLightSpot[8];\n"                                                                          \
    "vec3 Lamps(vec3 n, vec3 world) {\n"                                                                     \
    "    vec3 light = vec3(0.0);\n"                                                                          \
    "    for (int i = 0; i < 8; ++i) {\n"                                                                    \
    "        if (i >= uLightCount) break;\n"                                                                 \
    "        vec3 toLight = uLightPosition[i].xyz - world;\n"                                                \
    "        float d = length(toLight);\n"                                                                   \
    "        float range = uLightPosition[i].w;\n"                                                           \
    "        if (d >= range) continue;\n"                                                                    \
    "        vec3 l = toLight / max(d, 1e-4);\n"                                                             \
    "        float q = d / range;\n"                                                                         \
    "        float fall = clamp(1.0 - q * q, 0.0, 1.0);\n"                                                   \
    "        fall *= fall;\n"                                                                                \
    "        if (uLightColor[i].w > 0.5) {\n"                                                                \
    "            float c = dot(-l, uLightSpot[i].xyz);\n"                                                    \
    "            float edge = uLightSpot[i].w;\n"                                                            \
    "            fall *= smoothstep(edge, mix(edge, 1.0, 0.25), c);\n"                                       \
    "        }\n"                                                                                            \
    "        light += uLightColor[i].rgb * fall * max(dot(n, l), 0.0);\n"                                    \
    "    }\n"                                                                                                \
    "    return light;\n"                                                                                    \
    "}\n"

// The precision lines are required: GLSL ES gives fragment floats and sampler2DShadow no default.
// The normal is flipped on back faces before any lighting, so both sides of a thin mesh are lit.
// Points outside the shadow map count as sunlit. The depth bias grows from 0.002 facing the sun to
// 0.008 at a grazing angle, where a surface would otherwise shadow itself most easily. Colour up
// to 0.8 passes unchanged and anything above approaches 1: an input of 1.0 becomes 0.8 + 0.2 * (1
// - exp(-1)), about 0.93. Fog comes after this, so the fog colour is not compressed.
const char* const LIT_FRAGMENT = "#version 300 es\n"
                                 "precision highp float;\n"
                                 "precision highp sampler2DShadow;\n" LINTAS_FOG_GLSL LINTAS_LAMPS_GLSL R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec4 vShadow;
uniform sampler2D uMainTex;
uniform sampler2DShadow uShadowMap;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uCutoff;
uniform vec3 uAmbient;
uniform vec3 uSunDirection;   // the way the sunlight travels
uniform vec3 uSunColor;       // colour times intensity
uniform int uShadows;
uniform int uSoftShadows;
uniform float uShadowTexel;
out vec4 fragColor;

float SunShadow(vec3 n) {
    if (uShadows == 0) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = 0.002 + 0.006 * (1.0 - clamp(dot(n, -uSunDirection), 0.0, 1.0));
    float z = p.z - bias;
    if (uSoftShadows == 0) return texture(uShadowMap, vec3(p.xy, z));
    // Four filtered taps half a texel apart: soft edges for little work.
    float s = texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * uShadowTexel, z));
    s += texture(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * uShadowTexel, z));
    s += texture(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * uShadowTexel, z));
    s += texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * uShadowTexel, z));
    return s * 0.25;
}

void main() {
    vec4 albedo = texture(uMainTex, vUV) * uColor * vColor;
#ifdef ALPHA_TEST
    if (albedo.a < uCutoff) discard;
#endif
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    // A soft sky-and-ground ambient: faces turned up catch more of the sky.
    vec3 light = uAmbient * (0.72 + 0.28 * n.y);
    float sun = max(dot(n, -uSunDirection), 0.0);
    light += uSunColor * sun * SunShadow(n);
    light += Lamps(n, vWorld);
    vec3 colour = albedo.rgb * light + uEmission;
    // Highlights roll off instead of clipping (a head light close to a wall).
    vec3 over = max(colour - 0.8, 0.0);
    colour = min(colour, 0.8) + 0.2 * (1.0 - exp(-over / 0.2));
    fragColor = vec4(ApplyFog(colour, vWorld), albedo.a);
}
)";

// Takes vWorld, vUV and vColor from LIT_VERTEX; GLSL allows the outputs it does not read. The
// cutoff is compared with the alpha after both tints, so a texture alpha of 0.8 under a material
// alpha of 0.5 gives 0.4 and is discarded at a cutoff of 0.5. Fog changes the colour but leaves
// alpha alone.
const char* const UNLIT_FRAGMENT = "#version 300 es\n"
                                   "precision highp float;\n" LINTAS_FOG_GLSL R"(
in vec3 vWorld;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform float uCutoff;
out vec4 fragColor;
void main() {
    vec4 c = texture(uMainTex, vUV) * uColor * vColor;
#ifdef ALPHA_TEST
    if (c.a < uCutoff) discard;
#endif
    fragColor = vec4(ApplyFog(c.rgb, vWorld), c.a);
}
)";

// The #version has to be the first line of a GLSL ES source, hence no line break after the opening
// bracket of the raw string. Without a texture, alpha depends on r, the distance from the quad's
// middle: 0 at UV (0.5, 0.5) and 1 at the middle of each side. Nearly invisible pixels are
// discarded, which saves blending them. No fog is applied here.
const char* const PARTICLE_FRAGMENT = R"(#version 300 es
precision highp float;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform int uHasTexture;
out vec4 fragColor;
void main() {
    vec4 c = uColor * vColor;
    if (uHasTexture == 1) {
        c *= texture(uMainTex, vUV);
    } else {
        float r = length(vUV * 2.0 - 1.0);
        c.a *= smoothstep(1.0, 0.15, r);
    }
    if (c.a <= 0.002) discard;
    fragColor = c;
}
)";

// SKY_VERTEX and SKY_FRAGMENT: SkyShader.cpp.

const char* const SHADOW_VERTEX = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
uniform mat4 uViewProj;
void main() {
    gl_Position = uViewProj * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)";

// The colour carries no information: the lit shaders compare against depth through a
// sampler2DShadow. This pair reads neither UVs nor a texture, so a mesh drawn with it casts the
// shadow of its full shape, with any holes in its texture filled in.
const char* const SHADOW_FRAGMENT = R"(#version 300 es
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// The cheaper lit pair of the lower quality levels. The sun's angle, the
// sky light and the fog are worked out at the vertices (the meshes are low
// and flat-shaded, so little is lost); the pixels keep the texture, one
// filtered shadow tap and, with LAMPS, the point and spot lights.
const char* const FAST_LIT_VERTEX = "#version 300 es\n" LINTAS_VERTEX_INPUTS_GLSL LINTAS_FOG_FACTOR_GLSL R"(
uniform mat4 uViewProj;
uniform vec4 uMainTexST;
uniform mat4 uShadowMatrix;
uniform vec3 uSunDirection;
out vec2 vUV;
out vec4 vColor;
out vec4 vShadow;
// Sun on the front and the back face, sky light on the front and the back.
out vec4 vTerms;
out float vFog;
#ifdef LAMPS
out vec3 vWorld;
out vec3 vNormal;
#endif
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz) * aNormal);
    float sun = dot(n, -uSunDirection);
    vTerms = vec4(max(sun, 0.0), max(-sun, 0.0), 0.72 + 0.28 * n.y, 0.72 - 0.28 * n.y);
    vUV = aUV * uMainTexST.xy + uMainTexST.zw;
    vColor = aColor * iColor;
    vFog = FogFactor(world.xyz);
    vShadow = uShadowMatrix * world;
    vShadow.z -= (0.002 + 0.006 * (1.0 - clamp(abs(sun), 0.0, 1.0))) * vShadow.w;
#ifdef LAMPS
    vWorld = world.xyz;
    vNormal = n;
#endif
    gl_Position = uViewProj * world;
}
)";

const char* const FAST_LIT_FRAGMENT = "#version 300 es\n"
                                      "precision highp float;\n"
                                      "precision highp sampler2DShadow;\n" LINTAS_LAMPS_GLSL R"(
in vec2 vUV;
in vec4 vColor;
in vec4 vShadow;
in vec4 vTerms;
in float vFog;
#ifdef LAMPS
in vec3 vWorld;
in vec3 vNormal;
#endif
uniform sampler2D uMainTex;
uniform sampler2DShadow uShadowMap;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uCutoff;
uniform vec3 uAmbient;
uniform vec3 uSunColor;
uniform int uShadows;
uniform vec4 uFogColor;
out vec4 fragColor;
void main() {
    vec4 albedo = texture(uMainTex, vUV) * uColor * vColor;
#ifdef ALPHA_TEST
    if (albedo.a < uCutoff) discard;
#endif
    vec2 t = gl_FrontFacing ? vTerms.xz : vTerms.yw;
    float shadow = 1.0;
    if (uShadows == 1) {
        vec3 p = vShadow.xyz / vShadow.w;
        if (p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0 && p.z < 1.0) shadow = texture(uShadowMap, p);
    }
    vec3 light = uAmbient * t.y + uSunColor * (t.x * shadow);
#ifdef LAMPS
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    light += Lamps(n, vWorld);
#endif
    vec3 colour = min(albedo.rgb * light + uEmission, vec3(1.0));
    fragColor = vec4(mix(uFogColor.rgb, colour, vFog), albedo.a);
}
)";

// The scene drawn at a lower resolution, scaled up to the screen.
const char* const UPSCALE_VERTEX = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
out vec2 vUV;
void main() {
    vUV = aPosition * 0.5 + 0.5;
    gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

// Alpha is written as 1 whatever the scene texture holds, because blended draws can leave other
// values there. The vertex shader maps positions -1 to 1 onto UV 0 to 1, so a quad over the whole
// clip space shows the whole texture.
const char* const UPSCALE_FRAGMENT = R"(#version 300 es
precision mediump float;
in vec2 vUV;
uniform sampler2D uScene;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uScene, vUV).rgb, 1.0); }
)";

// Both pointers must be non-null, and the defines must end in a line break, or the last one would
// swallow the source line that follows it. The constant itself is not touched; the caller gets its
// own copy.
std::string WithDefines(const char* source, const char* defines) {
    std::string s(source);
    const std::size_t line = s.find('\n');
    // The defines cannot go first, as #version must lead, and have to stand before the #ifdef
    // lines that test them. For "#version 300 es" the line break is at index 15, so they go in at
    // 16. A source without a line break gets them at its end.
    s.insert(line == std::string::npos ? s.size() : line + 1, defines);
    return s;
}

} // namespace engine::ShaderSources
