#pragma once
// The "Sky" shader's properties as it reads them, with the looks a sky
// material leaves unset falling back to the game's own. The sources are
// ShaderSources::SKY_VERTEX and SKY_FRAGMENT.
//
//   _Blend 0 day, 0.5 dusk, 1 night (three keys of one gradient)
//   _Cloud 0 clear .. 1 overcast;  _CloudCover the clouds of a clear day (0 none)
//   _CloudOffsetX, _CloudOffsetZ   where the clouds have drifted to
//   _AtmosphereThickness, _SunSize, _Exposure
//   _DayTopColor, _DayHorizonColor, _DuskTopColor, _DuskHorizonColor,
//   _NightTopColor, _NightHorizonColor, _OvercastColor, _GroundColor

#include "engine/core/Math.h"

namespace engine {

class GlProgram;
class Material;

class SkyShader {
public:
    // One of the colours above as the shader sees it.
    static Color ColourOf(const Material& sky, const char* property);
    // What the sky shows just above the horizon at its present mix: the
    // colour for fog that melts into it.
    static Color Horizon(const Material& sky);
    // For the program in use.
    static void SetUniforms(GlProgram& program, const Material& sky);
};

} // namespace engine
