/*
 * Walks the children once in sibling order, pinning each at a running offset that starts at the
 * leading padding, and then sizes the object from the final offset.
 */
#include "engine/ui/ListLayout.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/AnchoredRect.h"

namespace engine {

void ListLayout::Arrange(AnchoredRect& self) {
    SceneObject& o = Owner();
    const bool vertical = axis == eAxis::Vertical;
    // Children hang from the top-left corner and stack rightwards or downwards.
    float along = vertical ? padding.w : padding.x;
    int placed = 0;
    for (int i = 0; i < o.ChildCount(); ++i) {
        SceneObject* child = o.Child(i);
        if (!child->ActiveSelf()) continue;
        AnchoredRect* rect = child->GetComponent<AnchoredRect>();
        if (!rect) continue;
        // Spacing goes before each placed child but the first, so hidden children leave no gap.
        if (placed++ > 0) along += spacing;
        if (vertical) {
            if (stretchChildren) {
                rect->anchorMin = Vector2(0, 1);
                rect->anchorMax = Vector2(1, 1);
                // The anchors span the full width, so a negative sizeDelta insets it: paddings of
                // 10 and 10 in 300 leave 280.
                rect->sizeDelta.x = -(padding.x + padding.z);
            } else {
                rect->SetAnchor(Vector2(0, 1));
            }
            rect->pivot = Vector2(0, 1);
            rect->SetAnchoredPosition(Vector2(padding.x, -along));
            along += rect->sizeDelta.y;
        } else {
            if (stretchChildren) {
                rect->anchorMin = Vector2(0, 0);
                rect->anchorMax = Vector2(0, 1);
                rect->sizeDelta.y = -(padding.y + padding.w);
            } else {
                rect->SetAnchor(Vector2(0, 1));
            }
            rect->pivot = Vector2(0, 1);
            rect->SetAnchoredPosition(Vector2(along, -padding.w));
            along += rect->sizeDelta.x;
        }
    }
    if (!fitContent) return;
    // Closing padding: 10 on top, two children of 40, spacing 8 and 10 below give 108. Without
    // children only the padding and no spacing remains.
    along += vertical ? padding.y : padding.z;
    // Only the stacking axis grows; the other keeps what the content was given.
    if (vertical)
        self.sizeDelta.y = along - (self.Size().y - self.sizeDelta.y);
    else
        self.sizeDelta.x = along - (self.Size().x - self.sizeDelta.x);
    self.LayoutSelf(self.ParentRect());
}

} // namespace engine
