/*
 * Draws the sky behind the scene from a material's colours and floats, and works out its horizon
 * colour on the CPU as well. Two tables tie material properties to shader uniforms and supply a
 * value for whatever the material lacks. SetUniforms sends both tables to the program, while
 * Horizon repeats part of the fragment shader's arithmetic with the same inputs. A change to the
 * gradient or the overcast in the shader therefore has to be made in Horizon too, or the two will
 * disagree.
 */
#include "engine/render/SkyShader.h"

#include "engine/render/GlProgram.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderSources.h"

#include <GLES3/gl3.h>

#include <array>
#include <string>

namespace engine {

namespace ShaderSources {

// Each vertex is unprojected on the near and the far plane, and the difference is the view ray,
// free of the camera's position. It is normalised per pixel, as interpolation changes its length.
// With z equal to w the sky lands at depth 1, behind the scene; against a depth buffer cleared to
// 1 the depth test must accept equal values for it to show.
const char* const SKY_VERTEX = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
uniform mat4 uInverseViewProj;
out vec3 vDirection;
void main() {
    vec4 farPoint = uInverseViewProj * vec4(aPosition, 1.0, 1.0);
    vec4 nearPoint = uInverseViewProj * vec4(aPosition, -1.0, 1.0);
    vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(aPosition, 1.0, 1.0);
}
)";

// Day, dusk and night are three keys of one gradient along "_Blend", so a
// dusk (and a dawn) passes through warm colours rather than grey. Clouds
// are a few octaves of value noise on a plane overhead: a fair-weather
// cover by day, closing to an overcast with "_Cloud". Everything here runs
// only for the pixels the scene left uncovered.
const char* const SKY_FRAGMENT = R"(#version 300 es
precision highp float;
in vec3 vDirection;
uniform float uBlend;
uniform float uCloud;
uniform float uCloudCover;
uniform vec2 uCloudOffset;
uniform float uAtmosphereThickness;
uniform float uSunSize;
uniform float uExposure;
uniform vec3 uDayTopColor;
uniform vec3 uDayHorizonColor;
uniform vec3 uDuskTopColor;
uniform vec3 uDuskHorizonColor;
uniform vec3 uNightTopColor;
uniform vec3 uNightHorizonColor;
uniform vec3 uOvercastColor;
uniform vec3 uGroundColor;
uniform vec3 uSunDirection; // towards the sun
uniform vec3 uSunColor;
out vec4 fragColor;

float Hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

float Hash2(vec2 p) {
    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}

float Noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    float a = Hash2(i), b = Hash2(i + vec2(1.0, 0.0));
    float c = Hash2(i + vec2(0.0, 1.0)), d = Hash2(i + vec2(1.0, 1.0));
    return mix(mix(a, b, f.x), mix(c, d, f.x), f.y);
}

// Piecewise straight from day (0) through dusk (0.5) to night (1).
vec3 Key(vec3 day, vec3 dusk, vec3 night, float t) {
    return t < 0.5 ? mix(day, dusk, t * 2.0) : mix(dusk, night, t * 2.0 - 1.0);
}

void main() {
    vec3 d = normalize(vDirection);
    float h = d.y;
    float t = clamp(uBlend, 0.0, 1.0);
    float thick = max(uAtmosphereThickness, 0.05);
    vec3 toSun = normalize(uSunDirection);
    float sunDot = dot(d, toSun);

    // A thicker atmosphere widens the pale band at the horizon and dims the zenith.
    float up = pow(clamp(h, 0.0, 1.0), 0.45 / thick);
    vec3 top = Key(uDayTopColor / (0.6 + 0.4 * thick), uDuskTopColor, uNightTopColor, t);
    vec3 horizon = Key(uDayHorizonColor, uDuskHorizonColor, uNightHorizonColor, t);
    vec3 sky = mix(horizon, top, up);
    // The low sun lights its side of the horizon most in the dusk.
    float dusk = 1.0 - abs(t * 2.0 - 1.0);
    sky += uDuskHorizonColor * pow(max(sunDot, 0.0), 3.0) * (1.0 - up) * dusk * 0.6;

    // Sun disc (the moon at night) and its glow, warmer the thicker the air.
    float clear = 1.0 - clamp(uCloud, 0.0, 1.0);
    float disc = smoothstep(cos(uSunSize), cos(uSunSize * 0.8), sunDot);
    float glow = pow(max(sunDot, 0.0), 24.0) * 0.35 + pow(max(sunDot, 0.0), 4.0) * 0.12 * thick;
    vec3 warm = mix(vec3(1.0), vec3(1.0, 0.7, 0.45), clamp(thick - 1.0 + dusk, 0.0, 1.0));
    sky += (disc * 2.0 + glow * (1.0 - t)) * uSunColor * warm * clear;

    // Stars come out late in the dusk, fade towards the horizon and hide behind clouds.
    vec3 cell = floor(d * 180.0);
    float star = step(0.9975, Hash(cell)) * clamp(h * 3.0, 0.0, 1.0) * smoothstep(0.6, 1.0, t);
    sky += vec3(star) * 0.9 * clear;

    // Light comes through an overcast dimly, the less the later it is; a
    // storm's mix is the night's, and a city's night clouds still glow a little.
    vec3 overcast = uOvercastColor * mix(1.0, 0.3, t);
    if (h > 0.0) {
        float cover = mix(uCloudCover, 1.05, clamp(uCloud, 0.0, 1.0));
        if (cover > 0.0) {
            vec2 p = d.xz / (h + 0.1) * 2.2 + uCloudOffset;
            float n = Noise(p) * 0.55 + Noise(p * 2.3 + 7.1) * 0.3 + Noise(p * 5.1 + 3.7) * 0.15;
            float edge = 0.75 - cover * 0.6;
            float c = smoothstep(edge, edge + 0.2, n) * smoothstep(0.0, 0.12, h);
            // Fair-weather clouds take the colours of the hour.
            vec3 lit = Key(vec3(0.97, 0.97, 0.98), uDuskHorizonColor * 1.15, uNightHorizonColor * 1.4, t);
            lit += uSunColor * pow(max(sunDot, 0.0), 6.0) * 0.3 * (1.0 - t);
            vec3 cloud = mix(lit, overcast * (0.85 + 0.3 * n), clamp(uCloud, 0.0, 1.0));
            sky = mix(sky, cloud, c * 0.92);
        }
    }
    sky = mix(sky, overcast, clamp(uCloud, 0.0, 1.0) * 0.55);
    if (h < 0.0) {
        vec3 ground = uGroundColor * mix(1.0, 0.25, t) * mix(1.0, 0.6, clamp(uCloud, 0.0, 1.0));
        sky = mix(sky, ground, smoothstep(0.0, 0.08, -h));
    }
    fragColor = vec4(sky * uExposure, 1.0);
}
)";

} // namespace ShaderSources

namespace {

// One colour the sky needs: where it comes from, where it goes and what stands in for it. The
// uniform name has to match a declaration in SKY_FRAGMENT. The fallback's alpha is unused there,
// since the uniforms are vec3.
struct SkyColour {
    const char* property;
    const char* uniform;
    Color fallback;
};

// What a sky material made without some of these colours shows.
constexpr std::array<SkyColour, 8> SKY_COLOURS{{
    {"_DayTopColor", "uDayTopColor", {0.22f, 0.45f, 0.85f, 1.f}},
    {"_DayHorizonColor", "uDayHorizonColor", {0.72f, 0.83f, 0.95f, 1.f}},
    {"_DuskTopColor", "uDuskTopColor", {0.2f, 0.22f, 0.45f, 1.f}},
    {"_DuskHorizonColor", "uDuskHorizonColor", {0.95f, 0.52f, 0.3f, 1.f}},
    {"_NightTopColor", "uNightTopColor", {0.01f, 0.015f, 0.05f, 1.f}},
    {"_NightHorizonColor", "uNightHorizonColor", {0.06f, 0.08f, 0.16f, 1.f}},
    {"_OvercastColor", "uOvercastColor", {0.55f, 0.57f, 0.6f, 1.f}},
    {"_GroundColor", "uGroundColor", {0.33f, 0.32f, 0.3f, 1.f}},
}};

// As SkyColour, except that the uniform may be null for a value that is not sent on its own.
struct SkyFloat {
    const char* property;
    const char* uniform;
    float fallback;
};

// The order matters: Horizon reads entries 0 and 1, SetUniforms 6 and 7, by index. A bare material
// gives a clear day without clouds. Raising "_Cloud" to 1 lifts the cover to 1.05, which drops the
// noise threshold from 0.75 to 0.12 and closes the sky.
constexpr std::array<SkyFloat, 8> SKY_FLOATS{{
    {"_Blend", "uBlend", 0.f},
    {"_Cloud", "uCloud", 0.f},
    {"_CloudCover", "uCloudCover", 0.f},
    {"_AtmosphereThickness", "uAtmosphereThickness", 1.f},
    {"_SunSize", "uSunSize", 0.04f},
    {"_Exposure", "uExposure", 1.f},
    {"_CloudOffsetX", nullptr, 0.f},
    {"_CloudOffsetZ", nullptr, 0.f},
}};

// Asks whether the property exists instead of testing its value, so an exposure deliberately set
// to 0 stays 0 and does not become 1.
float FloatOf(const Material& sky, const SkyFloat& f) {
    return sky.HasProperty(f.property) ? sky.GetFloat(f.property) : f.fallback;
}

} // namespace

// The material's own colour wins, then the table's fallback.
Color SkyShader::ColourOf(const Material& sky, const char* property) {
    if (sky.HasProperty(property)) return sky.GetColor(property);
    // Compared as strings, because == on two char pointers would compare addresses.
    for (const SkyColour& c : SKY_COLOURS)
        if (std::string(c.property) == property) return c.fallback;
    // A name in neither place gets whatever the material answers for a property it lacks.
    return sky.GetColor(property);
}

// Matches the shader at height 0, where the gradient is pure horizon and neither the cloud layer
// nor the ground applies. The sun's glow and the exposure are left out. With the fallback colours,
// blend 0.25 puts red halfway from 0.72 to 0.95, at 0.835; full cloud then pulls it to about
// 0.625.
Color SkyShader::Horizon(const Material& sky) {
    // Clamped as in the shader; a blend outside 0 to 1 would push the mix past its end colours.
    const float t = Math::Clamp01(FloatOf(sky, SKY_FLOATS[0]));
    const float cloud = Math::Clamp01(FloatOf(sky, SKY_FLOATS[1]));
    const auto mix = [](const Color& a, const Color& b, float k) {
        return Color(a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, 1.f);
    };
    // As the fragment shader's Key() and its overcast.
    const Color day = ColourOf(sky, "_DayHorizonColor");
    const Color dusk = ColourOf(sky, "_DuskHorizonColor");
    const Color night = ColourOf(sky, "_NightHorizonColor");
    // Both branches give exactly the dusk colour at 0.5, so there is no jump between them.
    const Color horizon = t < 0.5f ? mix(day, dusk, t * 2.f) : mix(dusk, night, t * 2.f - 1.f);
    Color overcast = ColourOf(sky, "_OvercastColor");
    // The overcast keeps 30% of its brightness at full night.
    const float dim = Math::Lerp(1.f, 0.3f, t);
    overcast = {overcast.r * dim, overcast.g * dim, overcast.b * dim, 1.f};
    // Even a full overcast leaves 45% of the horizon colour showing through.
    return mix(horizon, overcast, cloud * 0.55f);
}

// glUniform writes to the program in use, so p must be current. The inverse view-projection, sun
// direction and sun colour are not set here and have to come from the caller. Fallbacks are sent
// too, because uniforms persist in a program and would otherwise keep the previous sky's values.
void SkyShader::SetUniforms(GlProgram& p, const Material& sky) {
    for (const SkyFloat& f : SKY_FLOATS)
        if (f.uniform) glUniform1f(p.Uniform(f.uniform), FloatOf(sky, f));
    // The two offsets travel as one vec2, added to the noise coordinates after the direction has
    // been scaled, so they shift the clouds in noise cells, not world units.
    glUniform2f(p.Uniform("uCloudOffset"), FloatOf(sky, SKY_FLOATS[6]), FloatOf(sky, SKY_FLOATS[7]));
    for (const SkyColour& c : SKY_COLOURS) {
        const Color colour = sky.HasProperty(c.property) ? sky.GetColor(c.property) : c.fallback;
        glUniform3f(p.Uniform(c.uniform), colour.r, colour.g, colour.b);
    }
}

} // namespace engine
