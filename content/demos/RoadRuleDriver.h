#pragma once
// What the autopilot's trip does at the road rules, as a player would:
// it halts before a toll plaza's barrier and pays the toll when asked;
// at the first signalled stop line on its way it waits for the light to
// turn red and runs it on purpose (later ones it obeys), then pays the
// fine; at a level crossing whose barriers are down it waits in the
// advert-offer zone and skips the train with the rewarded advert.
//
// The paying and the advert go through the HUD's dialogs and the advert
// card as a player's fingers would: the pay buttons, the offer's advert
// button, the card's close once its countdown is over. A drive without
// the HUD gets what they would do (the wallet, then the hub's close; the
// advert's close at once).

#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace content {

class CityModel;

class RoadRuleDriver {
public:
    enum class eRule { Toll, Light, Crossing };

    // Where the bus's middle holds before each: the front this far short
    // of a toll barrier, a stop line, a crossing's barrier.
    static constexpr float TOLL_HOLD = 3.f;
    static constexpr float LIGHT_HOLD = 8.f;
    static constexpr float CROSSING_HOLD = 4.f;
    // Red long enough left to get the whole bus through it from a standstill.
    static constexpr float RED_ENOUGH = 9.f;

    struct Hold {
        float along = 0.f;         // metres along the route
        engine::Vector2 at{0.f};   // where the bus's middle holds
        engine::Vector2 rule{0.f}; // the barrier or stop line itself
        eRule kind = eRule::Toll;
        std::string name;
    };
    // The rules a route passes going their way, in no order.
    static std::vector<Hold> HoldsOf(const CityModel& city, const std::vector<engine::Vector2>& line,
                                     const std::vector<float>& lengths, float busHalfLength);

    RoadRuleDriver();
    ~RoadRuleDriver();
    RoadRuleDriver(const RoadRuleDriver&) = delete;
    RoadRuleDriver& operator=(const RoadRuleDriver&) = delete;

    // Whether the bus, held before the rule at `at`, may drive on now, with
    // `clearAhead` metres of road before its front free of traffic.
    bool MayGoOn(eRule rule, const engine::Vector2& at, float clearAhead);
    // Road it wants clear before it runs the red: to the line and through
    // the junction, so that it is not held inside the red's volume behind a
    // car until the light turns green again.
    static constexpr float RED_RUN_CLEAR = LIGHT_HOLD + 25.f;
    // Every frame: settles what the HUD would have settled last frame.
    void Update();

    int TollsPaid() const { return tolls_; }
    int Tickets() const { return tickets_; }
    int TrainsSkipped() const { return skipped_; }

private:
    void TollAsked();
    void FineShown();
    void OfferShown(const std::string& text);

    bool ranRed_ = false;    // the first red light is behind it
    bool endTilang_ = false; // the fine is paid: end the ticket next frame
    bool skipAsked_ = false;
    bool tollAsked_ = false;
    bool watching_ = false; // the skip advert's card is up
    bool fineShown_ = false;
    int tolls_ = 0, tickets_ = 0, skipped_ = 0;
};

} // namespace content
