/*
 * Holds the renderer's quality switches and the level they were last set from. SetLevel starts
 * from the high values and then lowers what the wanted level gives up, so a switch it does not
 * mention stays at high.
 */
#include "engine/render/QualitySettings.h"

namespace engine {
namespace {
int level = QualitySettings::HIGH;
} // namespace

bool QualitySettings::shadows = true;
float QualitySettings::shadowDistance = 60.f;
int QualitySettings::shadowMapSize = 2048;
bool QualitySettings::softShadows = true;
bool QualitySettings::shadowFarSides = false;
bool QualitySettings::pixelLighting = true;
float QualitySettings::renderScale = 1.f;
bool QualitySettings::cullFogged = false;
bool QualitySettings::trilinear = true;
bool QualitySettings::effects = true;
int QualitySettings::maxLights = 8;

void QualitySettings::SetLevel(int wanted) {
    // Without this, going from low to medium would keep low's shadows and effects switched off.
    Reset();
    level = wanted == MEDIUM || wanted == HIGH ? wanted : LOW;
    if (level == HIGH) return;
    softShadows = false;
    shadowFarSides = true;
    pixelLighting = false;
    cullFogged = true;
    trilinear = false;
    // At 0.75 a 1280x720 screen draws its scene at 960x540; low's 0.6 makes that 768x432.
    if (level == MEDIUM) {
        maxLights = 4;
        shadowMapSize = 1024;
        shadowDistance = 45.f;
        renderScale = 0.75f;
    } else {
        shadows = false;
        renderScale = 0.6f;
        maxLights = 2;
        effects = false;
    }
}

int QualitySettings::Level() {
    return level;
}

// These values repeat the initialisers above, so change both together.
void QualitySettings::Reset() {
    level = HIGH;
    shadows = true;
    shadowDistance = 60.f;
    shadowMapSize = 2048;
    softShadows = true;
    shadowFarSides = false;
    pixelLighting = true;
    renderScale = 1.f;
    cullFogged = false;
    trilinear = true;
    effects = true;
    maxLights = 8;
}

} // namespace engine
