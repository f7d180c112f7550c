/*
 * Adds a round button to a window's top right corner and puts the ShareImage it triggers on the
 * button's own object, so the two live and go together. The window is either given directly or
 * found from a dialog's backdrop.
 */
#include "content/services/ShareButtonBuilder.h"

#include "content/services/RatePromptBuilder.h"
#include "content/ui/HudKit.h"
#include "engine/core/Config.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "game/Essentials/ShareImage.h"

namespace content {

ShareImage* ShareButtonBuilder::Build(engine::SceneObject& window) {
    auto* button = HudKit::RoundControl<engine::Button>(&window, "Share", {1.f, 1.f}, {-52, -52}, 64,
                                                        eIcon::Camera, HudKit::PLAIN);
    auto* share = button->Owner().AddComponent<ShareImage>();
    // Uses the same key and default as the rating prompt, so both lead to the same store page.
    share->gameLink = "Download now " +
                      engine::Config::GetString("links.store_page", RatePromptBuilder::DEFAULT_STORE_PAGE);
    button->onClick.AddSceneListener(share, &ShareImage::shareImage);
    return share;
}

// Depends on the title label being named "Title". The first such label with a parent decides, and
// without one no button is built.
ShareImage* ShareButtonBuilder::BuildOnDialog(engine::SceneObject& backdrop) {
    // The window is what holds the dialog's title.
    for (engine::TextLabel* label : backdrop.GetComponentsInChildren<engine::TextLabel>(true))
        if (label->Owner().Name() == "Title" && label->Owner().Parent())
            return Build(*label->Owner().Parent());
    return nullptr;
}

} // namespace content
