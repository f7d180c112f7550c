#pragma once
// GLSL ES 3.00 sources of the built-in shaders (see Material.h for what
// each one reads).

namespace engine::ShaderSources {

extern const char* const LIT_VERTEX;
extern const char* const LIT_FRAGMENT;
extern const char* const UNLIT_FRAGMENT;
extern const char* const PARTICLE_FRAGMENT;
extern const char* const SKY_VERTEX;
extern const char* const SKY_FRAGMENT;
extern const char* const SHADOW_VERTEX;
extern const char* const SHADOW_FRAGMENT;

inline constexpr int MAX_LIGHTS = 8;

} // namespace engine::ShaderSources
