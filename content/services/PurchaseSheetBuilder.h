#pragma once
// The desktop store's purchase sheet, in the game's look: the pack and its
// price, "BUY" or "CANCEL", over everything on a canvas of its own. The
// desktop store takes no money, and the sheet says so.

#include "engine/services/StoreProduct.h"

#include <functional>

namespace engine {
class SceneObject;
}

namespace content {

class PurchaseSheetBuilder {
public:
    static engine::SceneObject* Build(const engine::StoreProduct& product,
                                      std::function<void(bool buy)> answer);
};

} // namespace content
