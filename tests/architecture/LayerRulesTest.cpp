// The layers hold only if every include obeys them. Each source file's
// quoted includes are checked against what its folder may see, and its
// third-party headers against the engine folder that wraps that library,
// so that porting a library (GLES to a phone's driver, ALSA to Android's
// audio) touches one folder. A failure names the file, the line and the
// rule it breaks.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path ROOT = LINTAS_SOURCE_DIR;

// Where a file lives, as the rules see it: "engine/core", "game", "content", "app", "tools".
std::string LayerOf(const fs::path& relative) {
    auto it = relative.begin();
    std::string top = it->string();
    if (top == "engine" && ++it != relative.end()) return "engine/" + it->string();
    return top;
}

// What each layer may include from the project. Arrows only point down:
// the engine folders in the order their libraries link, then game,
// content, tools and the executable.
const std::map<std::string, std::set<std::string>>& AllowedProjectIncludes() {
    static const std::map<std::string, std::set<std::string>> rules = [] {
        std::map<std::string, std::set<std::string>> r;
        r["engine/core"] = {"engine/core"};
        // Files and folders as the platform has them: SDL's streams, the asset root.
        r["engine/platform"] = {"engine/core", "engine/platform"};
        // The gamepad mappings are files the game ships and the player adds.
        r["engine/input"] = {"engine/core", "engine/platform", "engine/input"};
        r["engine/physics"] = {"engine/core", "engine/physics"};
        r["engine/render"] = {"engine/core", "engine/render"};
        // Clips animate materials and lights.
        r["engine/anim"] = {"engine/core", "engine/render", "engine/anim"};
        // Fonts are read through the file layer.
        r["engine/ui"] = {"engine/core", "engine/platform", "engine/input", "engine/render", "engine/ui"};
        // The scene hears through the camera the player looks through.
        r["engine/audio"] = {"engine/core", "engine/render", "engine/audio"};
        r["engine/storage"] = {"engine/core", "engine/storage"};
        r["engine/net"] = {"engine/core", "engine/net"};
        r["engine/services"] = {"engine/core", "engine/ui", "engine/storage", "engine/net",
                                "engine/services"};
        r["engine/vehicle"] = {"engine/core",   "engine/physics", "engine/input",
                               "engine/render", "engine/ui",      "engine/vehicle"};
        std::set<std::string> engine;
        for (const auto& [layer, _] : r)
            engine.insert(layer);
        r["game"] = engine;
        r["game"].insert("game");
        r["content"] = r["game"];
        r["content"].insert("content");
        r["tools"] = r["content"];
        r["tools"].insert("tools");
        r["app"] = r["content"];
        r["app"].insert("app");
        return r;
    }();
    return rules;
}

// Third-party headers and the only folders that may include them. Headers
// not listed (GLM, nlohmann-json, stb, the standard library) may be used
// anywhere.
struct LibraryRule {
    const char* library;
    std::vector<std::string> prefixes; // of the header's path
    std::set<std::string> folders;
};

const std::vector<LibraryRule>& LibraryRules() {
    static const std::vector<LibraryRule> rules = {
        {"SDL2", {"SDL"}, {"engine/platform", "engine/input", "engine/render", "engine/ui", "app"}},
        {"OpenGL ES / EGL", {"GLES", "EGL/", "KHR/"}, {"engine/render", "engine/ui"}},
        {"Bullet", {"btBullet", "Bullet", "LinearMath/"}, {"engine/physics"}},
        {"OpenAL", {"AL/"}, {"engine/audio"}},
        {"ALSA", {"alsa/"}, {"engine/audio"}},
        // The reference cloud server keeps its records in SQLite itself: it
        // runs on a server, never on a phone.
        {"SQLite", {"sqlite3"}, {"engine/storage", "tools"}},
        {"FreeType", {"ft2build", "freetype"}, {"engine/ui"}},
        {"libcurl", {"curl/"}, {"engine/net"}},
    };
    return rules;
}

struct Violation {
    std::string where;
    std::string what;
};

std::string TopOfInclude(const std::string& path) {
    // "engine/core/Log.h" -> "engine/core"; "game/Bus/X.h" -> "game".
    const auto slash = path.find('/');
    if (slash == std::string::npos) return "";
    std::string top = path.substr(0, slash);
    if (top == "engine") {
        const auto next = path.find('/', slash + 1);
        return next == std::string::npos ? "" : path.substr(0, next);
    }
    return top;
}

// `#include "a/b.h"` -> ('"', "a/b.h"); anything else -> nullopt.
std::optional<std::pair<char, std::string>> ParseInclude(const std::string& line) {
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return std::nullopt;
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return std::nullopt;
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || (line[i] != '"' && line[i] != '<')) return std::nullopt;
    const char open = line[i];
    const auto end = line.find(open == '"' ? '"' : '>', i + 1);
    if (end == std::string::npos) return std::nullopt;
    return std::make_pair(open, line.substr(i + 1, end - i - 1));
}

bool StartsWithAny(const std::string& path, const std::vector<std::string>& prefixes) {
    for (const auto& p : prefixes)
        if (path.rfind(p, 0) == 0) return true;
    return false;
}

std::vector<Violation> Check() {
    static const std::set<std::string> projectTops = {"engine", "game",  "content", "app",
                                                      "tools",  "tests", "bench"};
    std::vector<Violation> out;
    for (const char* top : {"engine", "game", "content", "app", "tools"}) {
        if (!fs::exists(ROOT / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(ROOT / top)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            const fs::path relative = fs::relative(entry.path(), ROOT);
            const std::string layer = LayerOf(relative);
            const auto allowed = AllowedProjectIncludes().find(layer);
            std::ifstream in(entry.path());
            std::string line;
            int number = 0;
            while (std::getline(in, line)) {
                ++number;
                const auto parsed = ParseInclude(line);
                if (!parsed) continue;
                const auto& [open, path] = *parsed;
                const std::string where = relative.string() + ":" + std::to_string(number);
                if (open == '"') {
                    const std::string first = path.substr(0, path.find('/'));
                    if (!projectTops.count(first)) continue; // a header beside the file
                    const std::string target = TopOfInclude(path);
                    if (allowed == AllowedProjectIncludes().end()) {
                        out.push_back({where, "folder " + layer + " is not in the layer table"});
                    } else if (!allowed->second.count(target)) {
                        out.push_back({where, layer + " may not include " + path});
                    }
                    continue;
                }
                for (const auto& rule : LibraryRules()) {
                    if (StartsWithAny(path, rule.prefixes) && !rule.folders.count(layer))
                        out.push_back({where, std::string(rule.library) +
                                                  " belongs to its engine folder, not " + layer + " (<" +
                                                  path + ">)"});
                }
            }
        }
    }
    return out;
}

TEST(LayerRules, EveryIncludePointsDown) {
    const auto violations = Check();
    std::string report;
    for (const auto& v : violations)
        report += "  " + v.where + ": " + v.what + "\n";
    EXPECT_TRUE(violations.empty()) << violations.size() << " include(s) break the layers:\n" << report;
}

// The checker itself must see a breach: a folder it did not know, or a
// rule table that matched nothing, would pass an upside-down tree.
TEST(LayerRules, TheTableKnowsEveryFolderOfTheTree) {
    for (const char* top : {"engine", "game", "content", "app", "tools"}) {
        if (!fs::exists(ROOT / top)) continue;
        if (std::string(top) == "engine") {
            for (const auto& dir : fs::directory_iterator(ROOT / "engine")) {
                if (!dir.is_directory()) continue;
                EXPECT_TRUE(AllowedProjectIncludes().count("engine/" + dir.path().filename().string()))
                    << "engine/" << dir.path().filename() << " needs a row in the layer table";
            }
        } else {
            EXPECT_TRUE(AllowedProjectIncludes().count(top)) << top;
        }
    }
    EXPECT_FALSE(AllowedProjectIncludes().at("engine/core").count("engine/render"));
    EXPECT_FALSE(AllowedProjectIncludes().at("game").count("content"));
    EXPECT_FALSE(AllowedProjectIncludes().at("content").count("app"));
    EXPECT_TRUE(AllowedProjectIncludes().at("content").count("game"));
}

} // namespace
