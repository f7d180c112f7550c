// content/ holds builders and assets: what runs while the game plays lives
// in game/ (or engine/), where its Part and its tests are. Only the demos
// may keep their own little behaviours. A builder that slips a per-frame
// callback, a trigger handler, a timer or a routine into content/ is named
// here with its file and line.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path ROOT = LINTAS_SOURCE_DIR;

// What runs on game time once a scene is built.
const std::vector<std::string>& Behaviour() {
    static const std::vector<std::string> words = {
        "OnUpdate(",         "OnLateUpdate(",    "OnFixedUpdate(", "OnTriggerEnter(",  "OnTriggerExit(",
        "OnCollisionEnter(", "OnCollisionExit(", "Invoke(",        "InvokeRepeating(", "StartRoutine(",
    };
    return words;
}

// The word of Behaviour() a line of code uses, or empty; comments do not count.
std::string BehaviourIn(const std::string& line) {
    const std::string code = line.substr(0, line.find("//"));
    for (const std::string& word : Behaviour()) {
        const auto at = code.find(word);
        // "OnUpdate(" but not "SetOnUpdate(" or "MyInvoke(".
        if (at != std::string::npos && (at == 0 || !std::isalnum(static_cast<unsigned char>(code[at - 1]))))
            return word;
    }
    return {};
}

TEST(ContentHoldsNoBehaviour, TheCheckerSeesBehaviourAndOnlyThat) {
    struct Case {
        const char* line;
        bool flagged;
    };
    const Case cases[] = {
        {"    void OnUpdate() override;", true},
        {"void Hud::OnLateUpdate() {", true},
        {"    StartRoutine(Blink());", true},
        {"    InvokeRepeating(&Lamp::Flash, 0.f, 0.5f);", true},
        {"void OnTriggerEnter(engine::Collider& other) override;", true},
        {"    void OnEnable() override; // registers the city", false},
        {"    // OnUpdate() belongs in game/", false},
        {"    button->onClick.AddSceneListener(hud, &UIManager::ToggleBusDoor);", false},
        {"    SetOnUpdateHook(x);", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!BehaviourIn(c.line).empty(), c.flagged) << c.line;
}

TEST(ContentHoldsNoBehaviour, OnlyTheDemosRunAnythingOfTheirOwn) {
    const fs::path content = ROOT / "content";
    ASSERT_TRUE(fs::exists(content)) << content;
    std::string report;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(content)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const fs::path relative = fs::relative(entry.path(), ROOT);
        if (*std::next(relative.begin()) == "demos") continue;
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number)
            if (const std::string word = BehaviourIn(line); !word.empty())
                report += "  " + relative.string() + ":" + std::to_string(number) + ": " + word + "\n";
    }
    EXPECT_GT(files, 20) << "read the content folder";
    EXPECT_TRUE(report.empty()) << "behaviour outside content/demos (move it to game/):\n" << report;
}

} // namespace
