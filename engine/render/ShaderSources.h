#pragma once
// GLSL ES 3.00 sources of the built-in shaders (see Material.h for what
// each one reads). Variants are made with defines: ALPHA_TEST for cutout
// materials (a discard costs the early depth test, so opaque draws go
// without), LAMPS for the cheaper lit shader where point or spot lights shine.

#include <string>

namespace engine::ShaderSources {

extern const char* const LIT_VERTEX;
extern const char* const LIT_FRAGMENT;
extern const char* const UNLIT_FRAGMENT;
extern const char* const PARTICLE_FRAGMENT;
extern const char* const SKY_VERTEX;
extern const char* const SKY_FRAGMENT;
extern const char* const SHADOW_VERTEX;
extern const char* const SHADOW_FRAGMENT;
extern const char* const FAST_LIT_VERTEX;
extern const char* const FAST_LIT_FRAGMENT;
extern const char* const UPSCALE_VERTEX;
extern const char* const UPSCALE_FRAGMENT;

// The source with `defines` ("#define LAMPS\n") after its #version line.
std::string WithDefines(const char* source, const char* defines);

inline constexpr int MAX_LIGHTS = 8;

} // namespace engine::ShaderSources
