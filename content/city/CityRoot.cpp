/*
 * Keeps a list of the enabled city roots, in the order they were enabled; lookups skip references
 * whose object is gone.
 */
#include "content/city/CityRoot.h"

#include <algorithm>

namespace content {

std::vector<engine::Ref<CityRoot>>& CityRoot::Live() {
    static std::vector<engine::Ref<CityRoot>> live;
    return live;
}

std::vector<CityRoot*> CityRoot::All() {
    std::vector<CityRoot*> out;
    for (const auto& ref : Live())
        if (CityRoot* root = ref.Get()) out.push_back(root);
    return out;
}

CityRoot* CityRoot::First() {
    for (const auto& ref : Live())
        if (CityRoot* root = ref.Get()) return root;
    return nullptr;
}

void CityRoot::OnEnable() {
    Live().push_back(this);
}

void CityRoot::OnDisable() {
    auto& live = Live();
    // Dead references are swept out together with this root, so the list does not gather them as
    // scenes come and go.
    live.erase(std::remove_if(live.begin(), live.end(),
                              [this](const engine::Ref<CityRoot>& r) { return !r || r == this; }),
               live.end());
}

} // namespace content
