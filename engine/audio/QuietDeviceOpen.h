#pragma once
// Opening the sound card on a machine that has none makes ALSA print every
// step that failed (eight lines) and OpenAL one more, ahead of the game's
// own single line about it. While one of these lives, ALSA's messages go to
// the engine's log at Info level instead of standard error, and OpenAL's
// own log stays off unless ALSOFT_LOGLEVEL asks for it. A device that opens
// is used exactly as before: only the messages move.

namespace engine {

class QuietDeviceOpen {
public:
    QuietDeviceOpen();
    ~QuietDeviceOpen();
    QuietDeviceOpen(const QuietDeviceOpen&) = delete;
    QuietDeviceOpen& operator=(const QuietDeviceOpen&) = delete;

private:
    void* alsa_ = nullptr;
    void* setHandler_ = nullptr;
};

} // namespace engine
