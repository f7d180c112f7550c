/*
 * Builds the panel shown in place of a drive that cannot start: a canvas with a backdrop, and on
 * it a box holding title, reason and hint. Build makes everything in one go and hands back the
 * canvas's object, under which all the rest hangs.
 */
#include "content/city/MapFaultScreen.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSprites.h"

namespace content {

using engine::Color;
using engine::UiBuilder;

engine::SceneObject* MapFaultScreen::Build(const std::string& fault) {
    engine::Canvas* canvas = UiBuilder::AddCanvas("Map fault", 100);
    engine::SceneObject* root = &canvas->Owner();
    engine::UiImage* backdrop =
        UiBuilder::AddImage(root, "Backdrop", {0.5f, 0.5f}, {0, 0}, {1280, 720}, engine::UiSprites::White(),
                            Color(0.05f, 0.06f, 0.08f, 0.92f));
    backdrop->GetRect()->Stretch(); // and it takes every finger: there is nothing to drive
    engine::UiImage* panel = UiBuilder::AddImage(root, "Panel", {0.5f, 0.5f}, {0, 0}, {980, 330},
                                                 engine::UiSprites::Rounded(), Color(0.16f, 0.17f, 0.2f));
    panel->type = engine::UiImage::eType::Sliced;
    // Touches pass through the panel to the backdrop behind it, which takes them all.
    panel->raycastTarget = false;
    engine::SceneObject* box = &panel->Owner();
    engine::TextLabel* title = UiBuilder::AddLabel(box, "Title", {0.5f, 1.f}, {0, -70}, {900, 60}, TITLE,
                                                   40.f, Color::FromBytes(255, 196, 90));
    title->bold = true;
    // The line comes from a file: shown as it is, never read as markup.
    engine::TextLabel* reason =
        UiBuilder::AddLabel(box, "Reason", {0.5f, 0.5f}, {0, 0}, {900, 130}, fault, 26.f, Color::White());
    reason->richText = false;
    // A long line shrinks from 26 towards 14 to fit its 900 by 130 box, and no smaller.
    reason->autoSize = true;
    reason->minFontSize = 14.f;
    UiBuilder::AddLabel(box, "Hint", {0.5f, 0.f}, {0, 55}, {900, 40},
                        "Mend the map file (lintas-map-check lists every problem) and start again.", 22.f,
                        Color(0.75f, 0.78f, 0.82f));
    // The root of the whole screen, so the caller can reach all of it through one object.
    return root;
}

} // namespace content
