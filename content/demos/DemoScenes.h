#pragma once
// The demo scenes: one small scene per system worth seeing on its own,
// started with `lintas --demo NAME`. A demo registers its scene only when
// asked for, and brings the engine systems it needs that the app has not
// added.

#include <string>
#include <vector>

namespace content {

class DemoScenes {
public:
    struct Demo {
        const char* name;  // as given to --demo
        const char* about; // one line for --demo list
    };

    static const std::vector<Demo>& All();
    // Registers the demo called `name` with the current engine and returns
    // the name of its scene; empty when there is no such demo.
    static std::string Register(const std::string& name);
};

} // namespace content
