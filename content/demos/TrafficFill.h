#pragma once
// Fills the traffic budget at once: `cars` budgeted cars on the lane nodes
// round the player's bus, heading for each node's next, none inside
// another. The spawner that rides with the bus brings cars at its own
// pace, a handful in the first seconds; a measured run (frame statistics,
// benchmarks) wants the whole budget on the road from its first frame.

namespace content {

class TrafficFill {
public:
    struct Options {
        int cars = 20;
        float nearest = 25.f; // metres from the bus
        float farthest = 320.f;
        // Cars that neither recycle when the bus leaves them behind nor
        // when they are stuck, so that the count holds for a benchmark.
        bool keep = false;
        unsigned long long seed = 4; // the same places every run
    };

    // Sets the registry's budget to `cars` and places as many as fit;
    // returns how many it placed (0 without a registry or a bus).
    static int Fill(const Options& options);
    // AI vehicles on the road now, budgeted or not.
    static int Live();
};

} // namespace content
