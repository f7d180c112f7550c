// Linked into the test executables of sanitizer builds only.
//
// LeakSanitizer looks for leaks when the process exits and names the library
// that made each allocation from the return addresses on its stack. Mesa
// unloads its driver (swrast_dri.so) when the last EGL display is
// terminated, so what the driver still held turns into leaks from
// "<unknown module>", which no suppression can name, and which hide a leak
// of ours among them. With dlclose doing nothing every library stays mapped
// until exit: its memory is still reachable from its own data, and anything
// it really leaks carries its name.

extern "C" int dlclose(void* /*handle*/) noexcept {
    return 0;
}
