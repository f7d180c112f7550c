#pragma once
// The loading screen a drive starts behind: the bar that fills as the
// drive's scene and then its city come in, the per cent beside it, and a
// tip for the wait.

namespace engine {
class SceneBuild;
}

namespace content {

class LoadingScene {
public:
    static void AddSteps(engine::SceneBuild& build, int sortOrder);
};

} // namespace content
