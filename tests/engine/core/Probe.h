#pragma once
// A component that writes each callback it receives into a shared journal,
// so that tests can assert the order of the whole lifecycle.

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

#include <string>
#include <utility>
#include <vector>

namespace coretest {

struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& line) { lines.push_back(line); }
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

class Probe : public engine::Component {
public:
    Probe(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    void OnCreate() override { journal_.Add(label_ + ".create"); }
    void OnEnable() override { journal_.Add(label_ + ".enable"); }
    void OnStart() override { journal_.Add(label_ + ".start"); }
    void OnUpdate() override { journal_.Add(label_ + ".update"); }
    void OnLateUpdate() override { journal_.Add(label_ + ".late"); }
    void OnFixedUpdate() override { journal_.Add(label_ + ".fixed"); }
    void OnDisable() override { journal_.Add(label_ + ".disable"); }
    void OnDestroy() override { journal_.Add(label_ + ".destroy"); }

private:
    Journal& journal_;
    std::string label_;
};

} // namespace coretest
