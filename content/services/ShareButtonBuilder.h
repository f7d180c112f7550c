#pragma once
// The share button: a round camera button in the top right corner of a
// window (the trip result's), which shares a screenshot with the game's
// text and its store page ("links.store_page").

namespace engine {
class SceneObject;
}

class ShareImage;

namespace content {

class ShareButtonBuilder {
public:
    static ShareImage* Build(engine::SceneObject& window);
    // On the window of a HudKit dialog, given its backdrop; null when it has none.
    static ShareImage* BuildOnDialog(engine::SceneObject& backdrop);
};

} // namespace content
