#pragma once
// A plain lobby standing in for the garage's until that is built: the
// city to drive in, the language, and the buttons to drive and to quit.
// It takes over from the splash screen as the lobby does.

namespace engine {
class SceneBuild;
}

namespace content {

class HomePlaceholder {
public:
    static void AddSteps(engine::SceneBuild& build);
};

} // namespace content
