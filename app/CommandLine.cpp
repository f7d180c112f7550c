/*
 * Turns the program's arguments into an Options value, or into one message saying what is wrong
 * with them. A single static table drives both parsing and help, so an option added there is
 * parsed and listed with no other change. ParseCommandLine looks each argument up, fetches a value
 * where the row asks for one and passes it to the row's apply function, which checks and stores
 * it. Rules between two options wait until the whole line has been read, so typing order does not
 * matter.
 */
#include "app/CommandLine.h"

#include "app/ExitCodes.h"
#include "app/Version.h"
#include "content/maps/MapFiles.h"

#include <charconv>
#include <cstdio>
#include <functional>
#include <sstream>

namespace app {
namespace {

// One row of the table. `argument` decides whether a value is fetched, and is also the placeholder
// printed in the help and in the message for a missing value.
struct OptionSpec {
    const char* name;
    const char* argument; // nullptr: a flag
    const char* help;
    std::function<std::optional<std::string>(Options&, const std::string&)> apply;
};

// `out` keeps its old value when the text is refused.
std::optional<std::string> ParseInt(const std::string& text, int min, int& out, const char* what) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so the end has to be compared
    // too: "12x" reads as 12 but leaves the x and is refused. Empty text, a leading space or plus
    // sign and a number too large for int come back as errors.
    if (error != std::errc() || end != text.data() + text.size() || value < min)
        return std::string(what) + " needs a whole number of at least " + std::to_string(min) + ", not \"" +
               text + "\"";
    out = value;
    return std::nullopt;
}

// Built on the first call and kept for the rest of the run, so ParseCommandLine can hold a pointer
// to a row. The order of the rows is the order --help prints.
const std::vector<OptionSpec>& Specs() {
    static const std::vector<OptionSpec> specs = {
        {"--help", nullptr, "show this help and exit (also -h)",
         [](Options& o, const std::string&) {
             o.help = true;
             return std::nullopt;
         }},
        {"--version", nullptr, "print the game's version and exit",
         [](Options& o, const std::string&) {
             o.version = true;
             return std::nullopt;
         }},
        {"--headless", nullptr, "run without a window or renderer (logic, physics and sound only)",
         [](Options& o, const std::string&) {
             o.headless = true;
             return std::nullopt;
         }},
        {"--offscreen", nullptr, "render into an offscreen buffer, needs no display",
         [](Options& o, const std::string&) {
             o.offscreen = true;
             return std::nullopt;
         }},
        {"--frames", "N", "run N frames, print a summary line and exit",
         [](Options& o, const std::string& v) { return ParseInt(v, 0, o.frames, "--frames"); }},
        {"--data-dir", "DIR", "keep saves and settings under DIR instead of the XDG data home",
         [](Options& o, const std::string& v) {
             o.dataDir = v;
             return std::nullopt;
         }},
        {"--screenshot", "FILE", "write the last rendered frame to FILE as PNG",
         [](Options& o, const std::string& v) {
             o.screenshot = v;
             return std::nullopt;
         }},
        {"--screenshot-every", "N", "with --screenshot FILE, also write FILE-<frame>.png every N frames",
         [](Options& o, const std::string& v) {
             return ParseInt(v, 1, o.screenshotEvery, "--screenshot-every");
         }},
        {"--demo", "NAME", "start a demo scene instead of the game (--demo list shows them)",
         [](Options& o, const std::string& v) {
             o.demo = v;
             return std::nullopt;
         }},
        {"--audio-wave", "FILE", "write the sound mix to FILE (WAV) instead of the sound card",
         [](Options& o, const std::string& v) {
             o.audioWave = v;
             return std::nullopt;
         }},
        {"--mute", nullptr, "start with all sound muted",
         [](Options& o, const std::string&) {
             o.mute = true;
             return std::nullopt;
         }},
        {"--dump-save", nullptr, "print every stored key as key, type and value, then exit",
         [](Options& o, const std::string&) {
             o.dumpSave = true;
             return std::nullopt;
         }},
        {"--drive", nullptr, "start straight in the drive, past the splash screen and the lobby",
         [](Options& o, const std::string&) {
             o.drive = true;
             return std::nullopt;
         }},
        {"--autopilot", nullptr, "let the autopilot drive the bus along its route, then exit",
         [](Options& o, const std::string&) {
             o.autopilot = true;
             return std::nullopt;
         }},
        {"--view", "NAME", "start the drive in camera view chase, cabin, side or door",
         [](Options& o, const std::string& v) -> std::optional<std::string> {
             // PrepareDrive compares the name with the same four and skips one it does not know,
             // so a misspelt view has to be caught here.
             if (v != "chase" && v != "cabin" && v != "side" && v != "door")
                 return "--view needs chase, cabin, side or door, not \"" + v + "\"";
             o.view = v;
             return std::nullopt;
         }},
        {"--sky", "HOUR", "start the drive at day, dusk or night (the day/night cycle runs on from there)",
         [](Options& o, const std::string& v) -> std::optional<std::string> {
             // PrepareDrive takes whatever is neither night nor dusk as day; without this check a
             // typo would quietly start by day.
             if (v != "day" && v != "dusk" && v != "night")
                 return "--sky needs day, dusk or night, not \"" + v + "\"";
             o.sky = v;
             return std::nullopt;
         }},
        {"--rain", nullptr, "start the drive in rain, whatever the graphics quality",
         [](Options& o, const std::string&) {
             o.rain = true;
             return std::nullopt;
         }},
        {"--fps", nullptr, "show the frame-rate counter",
         [](Options& o, const std::string&) {
             o.showFps = true;
             return std::nullopt;
         }},
        {"--fullscreen", nullptr, "start in full screen (F11 switches; the last choice is kept)",
         [](Options& o, const std::string&) {
             o.fullscreen = true;
             return std::nullopt;
         }},
        {"--width", "PIXELS", "window or offscreen width (default 1280)",
         [](Options& o, const std::string& v) { return ParseInt(v, 16, o.width, "--width"); }},
        {"--height", "PIXELS", "window or offscreen height (default 720)",
         [](Options& o, const std::string& v) { return ParseInt(v, 16, o.height, "--height"); }},
        {"--frame-stats", "N", "drive, time N frames once under way, print their statistics and exit",
         [](Options& o, const std::string& v) {
             o.frameStats = 0;
             return ParseInt(v, 1, o.frameStats, "--frame-stats");
         }},
        {"--quality", "LEVEL",
         "graphics quality 0 (low), 1 (medium) or 2 (high); default: the stored setting",
         [](Options& o, const std::string& v) -> std::optional<std::string> {
             // Past this check the text is exactly one character, so the subtraction gives the
             // level: '2' - '0' is 2.
             if (v != "0" && v != "1" && v != "2") return "--quality needs 0, 1 or 2, not \"" + v + "\"";
             o.quality = v[0] - '0';
             return std::nullopt;
         }},
        {"--city", "NAME",
         "drive in the city NAME (Jakarta, Bandung, SMG-JGJ...), kept as the start city as the lobby keeps "
         "it",
         [](Options& o, const std::string& v) -> std::optional<std::string> {
             if (v.empty() || !content::MapFiles::SafeName(v))
                 return "--city needs a map's name (letters, digits, - and _), not \"" + v + "\"";
             o.city = v;
             return std::nullopt;
         }},
        {"--traffic", "N",
         "a traffic budget of N AI vehicles, all placed round the bus as the drive starts (default: "
         "the quality's 10, 15 or 20, coming at the spawner's pace)",
         [](Options& o, const std::string& v) { return ParseInt(v, 0, o.traffic, "--traffic"); }},
        {"--seed", "N", "seed the random generator (deterministic runs)",
         [](Options& o, const std::string& v) -> std::optional<std::string> {
             unsigned long long value = 0;
             auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), value);
             // An unsigned target refuses a minus sign, and a number past its range is an error.
             // Zero is a valid seed, hence the optional in Options.
             if (error != std::errc() || end != v.data() + v.size())
                 return "--seed needs a whole number, not \"" + v + "\"";
             o.seed = value;
             return std::nullopt;
         }},
    };
    return specs;
}

} // namespace

// The numeric tests follow the defaults in Options: traffic is -1 when not given, so --traffic 0
// still asks for the drive, while frameStats uses 0 for off.
bool StartsInDrive(const Options& options) {
    return options.drive || options.headless || options.autopilot || !options.view.empty() ||
           !options.sky.empty() || options.rain || options.frameStats > 0 || options.traffic >= 0 ||
           !options.city.empty();
}

// Works from left to right and stops at the first mistake. Options before it have already been
// stored by then, and an option given twice keeps its last value.
std::optional<std::string> ParseCommandLine(int argc, const char* const* argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "-h") arg = "--help";
        std::string value;
        bool hasInlineValue = false;
        // Splits at the first equals sign only, so "--data-dir=a=b" gives the value "a=b".
        // hasInlineValue tells "--mute=" from "--mute", since both leave the value empty.
        if (auto eq = arg.find('='); eq != std::string::npos && arg.rfind("--", 0) == 0) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasInlineValue = true;
        }
        const OptionSpec* spec = nullptr;
        for (const auto& s : Specs())
            if (arg == s.name) spec = &s;
        // An inline value has been cut off by now, so "--foo=3" is reported as "--foo". A bare
        // word lands here too, as there are no positional arguments.
        if (!spec) return "unknown option \"" + arg + "\" (try --help)";
        if (spec->argument) {
            const std::string needs = arg + " needs a value: " + spec->argument;
            if (!hasInlineValue) {
                if (i + 1 >= argc) return needs;
                // Stepping i past the value keeps the loop from reading it as the next option. A
                // single dash is let through: in "--frames -5" the -5 reaches ParseInt, which
                // refuses it for being below 0.
                value = argv[++i];
                // "--data-dir --mute" left the directory out; taking the
                // option for a name would make a folder called --mute. A
                // name that does start so can be given as --data-dir=--x.
                if (value.starts_with("--")) return needs + ", not the option \"" + value + "\"";
            }
            // An empty directory or file would silently mean the default one.
            if (value.empty()) return needs + ", not an empty one";
        } else if (hasInlineValue) {
            // Refused rather than ignored: "--mute=0" would otherwise turn the mute on.
            return arg + " takes no value";
        }
        if (auto error = spec->apply(options, value)) return error;
    }
    if (options.headless && options.offscreen) return "--headless and --offscreen exclude each other";
    if (options.headless && !options.screenshot.empty())
        return "--screenshot needs rendering; drop --headless";
    if (options.screenshotEvery > 0 && options.screenshot.empty())
        return "--screenshot-every needs --screenshot FILE to name the pictures";
    // Demo scenes are about what they show; headless runs the drive only.
    if (options.headless && !options.demo.empty() && options.demo != "list")
        return "--demo needs rendering; use --offscreen instead of --headless";
    // Zero vehicles is a real request, hence >= 0 instead of > 0. The word "list" is exempt
    // because it asks for the names of the scenes, not for one of them.
    if (options.traffic >= 0 && !options.demo.empty() && options.demo != "list")
        return "--traffic is the drive's; drop --demo";
    if (!options.city.empty() && !options.demo.empty() && options.demo != "list")
        return "--city is the drive's; drop --demo";
    if (options.frameStats > 0 && options.headless) return "--frame-stats needs rendering; drop --headless";
    if (options.frameStats > 0 && !options.demo.empty() && options.demo != "list")
        return "--frame-stats times the drive; drop --demo";
    return std::nullopt;
}

// Puts the number before the extension and pads it to six digits, so the files sort by frame:
// "out/shot.png" and 120 give "out/shot-000120.png".
std::string NumberedScreenshot(const std::string& file, int frame) {
    char number[16];
    std::snprintf(number, sizeof number, "-%06d", frame);
    const std::size_t dot = file.rfind('.');
    // A dot before the last slash belongs to a folder: "run.1/shot" has no extension and becomes
    // "run.1/shot-000120.png". The test below checks slash for npos first, because npos is larger
    // than any position and "shot.png" would then count as having no extension.
    const std::size_t slash = file.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return file + number + ".png";
    return file.substr(0, dot) + number + file.substr(dot);
}

std::string HelpText() {
    std::ostringstream out;
    out << "Usage: lintas [options]\n\nOptions:\n";
    for (const auto& s : Specs()) {
        std::string left = std::string("  ") + s.name + (s.argument ? std::string(" ") + s.argument : "");
        // Pads to column 24 so that the help texts line up. The widest entry, "
        // --screenshot-every N", takes 22; one of 24 or more would still get two spaces before its
        // help.
        if (left.size() < 24)
            left.resize(24, ' ');
        else
            left += "  ";
        out << left << s.help << "\n";
    }
    out << "\nKeys: F11 switches between a window and full screen.\n";
    out << "\nExit status:\n";
    for (const ExitCodeHelp& e : EXIT_CODES)
        out << "  " << e.code << "  " << e.meaning << "\n";
    return out.str();
}

std::string VersionText() {
    return "lintas " LINTAS_VERSION;
}

} // namespace app
