#pragma once
// The exit statuses of lintas, in one place so that --help lists every one
// the program can give.

namespace app {

inline constexpr int EXIT_OK = 0;
// A scene failed to load, a picture could not be written, a store could not
// be read (--dump-save), the autopilot did not arrive, the data directory
// could not be made.
inline constexpr int EXIT_FAILED = 1;
inline constexpr int EXIT_BAD_COMMAND_LINE = 2;
inline constexpr int EXIT_NO_DISPLAY = 3;
inline constexpr int EXIT_NO_GRAPHICS = 4;
// The city's map is faulty; the reason is logged and, in a window, shown.
inline constexpr int EXIT_DRIVE_REFUSED = 5;

struct ExitCodeHelp {
    int code;
    const char* meaning;
};
inline constexpr ExitCodeHelp EXIT_CODES[] = {
    {EXIT_OK, "the run ended as asked (--frames ran out, the window was closed, --autopilot arrived)"},
    {EXIT_FAILED, "something the run needed failed: a scene, the data directory, a screenshot, a "
                  "store for --dump-save, the autopilot's arrival"},
    {EXIT_BAD_COMMAND_LINE, "a bad command line, or an unknown --demo"},
    {EXIT_NO_DISPLAY, "no window could be opened (no display); --offscreen needs none"},
    {EXIT_NO_GRAPHICS, "no offscreen renderer could be made (no OpenGL ES 3)"},
    {EXIT_DRIVE_REFUSED, "the drive could not start: its city's map is faulty (the log says why)"},
};

} // namespace app
