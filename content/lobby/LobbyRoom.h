#pragma once
// The garage the lobby's bus stands in: a polished floor with a turntable
// ring, walls with lit panels and a ceiling of lamps.

namespace content {

class LobbyRoom {
public:
    static void Build();
};

} // namespace content
