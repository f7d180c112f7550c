#include "engine/render/QualitySettings.h"

namespace engine {

bool QualitySettings::shadows = true;
float QualitySettings::shadowDistance = 60.f;
int QualitySettings::shadowMapSize = 2048;
bool QualitySettings::effects = true;

void QualitySettings::Reset() {
    shadows = true;
    shadowDistance = 60.f;
    shadowMapSize = 2048;
    effects = true;
}

} // namespace engine
