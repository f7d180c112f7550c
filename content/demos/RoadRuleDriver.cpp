/*
 * Takes the autopilot through tolls, traffic lights and level crossings. HoldsOf finds beforehand
 * where the driven line meets such a rule and how far short of it the bus has to halt; MayGoOn
 * then tells, from the state of the nearest gate, lamp or crossing, whether it may leave that
 * halt. The hub's events for tolls, fines and train offers only set flags, and Update acts on
 * them, through the HUD where there is one. Update has to be called regularly, or dialogs stay
 * unanswered.
 */
#include "content/demos/RoadRuleDriver.h"

#include "content/city/CityModel.h"
#include "content/city/RoadRuleSites.h"
#include "content/prefabs/CrossingPrefab.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/services/AdvertCard.h"
#include "engine/services/AdvertService.h"
#include "engine/services/DesktopAdvertService.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/VehicleController.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/EnvironmentElement/TollGate.h"
#include "game/EnvironmentElement/TrafficLamp.h"
#include "game/EnvironmentElement/TrainGate.h"
#include "game/Essentials/AdMobController.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Manager/GameManager.h"
#include "game/Manager/MoneyManager.h"
#include "game/Manager/UIManager.h"

#include <cmath>
#include <limits>

namespace content {

using engine::Vector2;
using engine::Vector3;
namespace Math = engine::Math;

namespace {

// Metres along `line` where it passes `point` going `heading` within
// `reach`; negative when it does not.
float AlongAt(const std::vector<Vector2>& line, const std::vector<float>& lengths, const Vector2& point,
              float heading, float reach) {
    // Heading 0 points along the second axis and 90 along the first, hence sine before cosine.
    const float h = heading * Math::DEG2RAD;
    const Vector2 way(std::sin(h), std::cos(h));
    float best = -1.f, bestGap = reach;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const Vector2 ab = line[i + 1] - line[i];
        const float length = glm::length(ab);
        // Skips segments too short to have a direction, which would also divide by almost zero,
        // and those turned more than 45 degrees from the heading. This keeps a rule for oncoming
        // traffic from matching.
        if (length < 1e-3f || glm::dot(ab / length, way) < std::cos(45.f * Math::DEG2RAD)) continue;
        // Projects the point onto the segment, clamped to its ends. On a 20 m segment with the
        // point abreast of its fifth metre, t is 100 / 400 = 0.25, and the result is the segment's
        // start plus 5 m.
        const float t = Math::Clamp(glm::dot(point - line[i], ab) / (length * length), 0.f, 1.f);
        const float gap = glm::length(point - (line[i] + ab * t));
        // Strictly less, so a gap equal to `reach` is no match. If the line passes more than once,
        // the closest pass wins.
        if (gap < bestGap) {
            bestGap = gap;
            best = lengths[i] + length * t;
        }
    }
    return best;
}

// `lengths` holds the distance from the start to each point of the line. With 0, 10 and 30, an
// `along` of 15 falls a quarter of the way into the second segment. Beyond the end it gives the
// last point, so the line must not be empty.
Vector2 PointAlong(const std::vector<Vector2>& line, const std::vector<float>& lengths, float along) {
    for (std::size_t i = 0; i + 1 < line.size(); ++i)
        if (along <= lengths[i + 1]) {
            const float span = lengths[i + 1] - lengths[i];
            return span > 1e-4f ? line[i] + (line[i + 1] - line[i]) * ((along - lengths[i]) / span) : line[i];
        }
    return line.back();
}

// Searches the whole scene with no limit on distance; null only when no object of the type is
// found.
template <class T> T* Nearest(const Vector2& at) {
    T* best = nullptr;
    float bestGap = std::numeric_limits<float>::max();
    for (T* c : engine::Engine::Current().Scenes().FindObjectsOfType<T>()) {
        const Vector3 p = c->GetTransform().Position();
        const float gap = glm::length(Vector2(p.x, p.z) - at);
        if (gap < bestGap) {
            bestGap = gap;
            best = c;
        }
    }
    return best;
}

} // namespace

// The holds come out grouped as tolls, lights, then crossings, not in the order driven; a caller
// that needs that order has to sort by `along`.
std::vector<RoadRuleDriver::Hold> RoadRuleDriver::HoldsOf(const CityModel& city,
                                                          const std::vector<Vector2>& line,
                                                          const std::vector<float>& lengths,
                                                          float busHalfLength) {
    std::vector<Hold> holds;
    const RoadNetwork& network = city.Network();
    auto Add = [&](eRule kind, const std::string& name, const Vector2& point, float heading, float reach,
                   float setBack) {
        const float along = AlongAt(line, lengths, point, heading, reach);
        // The line does not pass here in this direction, so there is nothing to hold at.
        if (along < 0.f) return;
        Hold hold;
        hold.kind = kind;
        hold.name = name;
        hold.rule = point;
        // Set back by half the bus as well, because `along` is for its middle, not its nose. A
        // rule at 100 m with a set-back of 4 and a half length of 6 gives 90; close to the line's
        // start it stops at 0.
        hold.along = std::max(0.f, along - setBack - busHalfLength);
        hold.at = PointAlong(line, lengths, hold.along);
        holds.push_back(hold);
    };
    for (const MapGate& gate : city.Map().gates) {
        if (gate.kind != eGateKind::Toll) continue;
        // Each lane of the plaza is tried, with half its width as reach, so that the lane actually
        // driven is the one to match.
        for (const GateLane& lane : RoadRuleSites::Gate(network, gate).lanes)
            Add(eRule::Toll, gate.id, lane.pose.position, lane.pose.heading, lane.width * 0.5f, TOLL_HOLD);
    }
    for (const MapLightSet& set : city.Map().lights)
        for (const MapLightApproach& approach : set.approaches) {
            const LightApproach a = RoadRuleSites::Light(network, set, approach);
            if (a.hasStopLine)
                Add(eRule::Light, set.node + "/" + approach.road, a.stopLine.position, a.stopLine.heading,
                    a.width * 0.5f + 0.5f, LIGHT_HOLD);
        }
    for (const MapCrossing& crossing : city.Map().crossings) {
        const CrossingSite c = RoadRuleSites::Crossing(network, crossing);
        if (!c.onRoad) continue;
        // The left edge is a negative offset, so it is negated before the farther of the two is
        // taken: edges at -4 and 5 give 5.
        const float reach = std::max(-c.leftEdge, c.rightEdge);
        // A crossing binds both directions; the heading test in AlongAt picks the one driven.
        for (float turn : {0.f, 180.f})
            Add(eRule::Crossing, crossing.id, c.pose.position, c.pose.heading + turn, reach,
                CrossingPrefab::BARRIER_SET_BACK + CROSSING_HOLD);
    }
    return holds;
}

RoadRuleDriver::RoadRuleDriver() {
    GameManager::OnTollPaymentStart.Subscribe(this, [this] { TollAsked(); });
    GameManager::OnTilangStart.Subscribe(this, [this] { FineShown(); });
    GameManager::OnTrafficStuck.Subscribe(this, [this](const std::string& text) { OfferShown(text); });
}

// The subscribed lambdas capture this object, so they must be gone before it is.
RoadRuleDriver::~RoadRuleDriver() {
    GameManager::OnTollPaymentStart.Unsubscribe(this);
    GameManager::OnTilangStart.Unsubscribe(this);
    GameManager::OnTrafficStuck.Unsubscribe(this);
}

// Not a pure question: the first light run on red is remembered in ranRed_. Where no matching
// object exists it answers yes, so that the bus does not wait for something that cannot change.
bool RoadRuleDriver::MayGoOn(eRule rule, const Vector2& at, float clearAhead) {
    switch (rule) {
    case eRule::Toll: {
        const TollGate* gate = Nearest<TollGate>(at);
        return !gate || gate->isOpen;
    }
    case eRule::Light: {
        const TrafficLamp* lamp = Nearest<TrafficLamp>(at);
        if (!lamp) return true;
        // Until one red light has been run, green is refused too: the bus waits for red, a long
        // enough lightDuration and enough clear road. Later lights are obeyed as usual.
        if (!ranRed_) {
            // On purpose: through it just as it turns red.
            if (!lamp->isRed || lamp->lightDuration < RED_ENOUGH || clearAhead < RED_RUN_CLEAR) return false;
            ranRed_ = true;
            engine::Log::Info("autopilot: running the red light on purpose");
            return true;
        }
        return !lamp->isRed;
    }
    case eRule::Crossing: {
        const TrainGate* crossing = Nearest<TrainGate>(at);
        if (!crossing) return true;
        for (const auto& barrier : crossing->gate)
            if (barrier && barrier->GetTransform().LocalPosition().y != TrainGate::OPEN_HEIGHT) return false;
        // Raised barriers are not enough while the train is still active.
        return !(crossing->train && crossing->train->ActiveSelf());
    }
    }
    return true;
}

// Only notes the request; several before the next Update are answered as one.
void RoadRuleDriver::TollAsked() {
    tollAsked_ = true;
}
void RoadRuleDriver::FineShown() {
    fineShown_ = true;
}
void RoadRuleDriver::OfferShown(const std::string&) {
    skipAsked_ = true;
}

namespace {

bool Shown(const engine::Ref<engine::SceneObject>& go) {
    return go && go->ActiveInHierarchy();
}

} // namespace

void RoadRuleDriver::Update() {
    UIManager* hud = UIManager::Instance.Get();
    // The toll dialog's pay button; without the HUD, what it does: the
    // wallet, then the hub's close.
    if (tollAsked_) {
        // Cleared before paying, so a request raised during the payment is kept for the next
        // Update.
        tollAsked_ = false;
        if (hud && Shown(hud->tollPaymentGo)) {
            hud->BayarToll();
        } else {
            MoneyManager::UseMoney(EasySaveManager::BiayaToll());
            GameManager::PaidTollPayment();
        }
        ++tolls_;
        engine::Log::Info("autopilot: paid the toll");
    }
    // The fine dialog's; without the HUD: the wallet, control back, and the
    // ticket ended at the next frame.
    if (endTilang_) {
        // Checked ahead of the fine below, so a flag set there is not acted on until the next
        // call.
        endTilang_ = false;
        GameManager::EndTilang();
    }
    if (fineShown_) {
        fineShown_ = false;
        if (hud && Shown(hud->tilangGO)) {
            hud->BayarTilang();
        } else {
            MoneyManager::UseMoney(EasySaveManager::DendaTilang());
            if (engine::VehicleController* v = BusElementAssistant::Vehicle()) {
                v->canControl = true;
                v->throttleCut = false;
            }
            endTilang_ = true;
        }
        ++tickets_;
        engine::Log::Info("autopilot: paid the fine");
    }
    // The offer's advert: its button pressed, the card closed as soon as it
    // lets itself be; without the HUD, the advert's close at once.
    if (skipAsked_) {
        skipAsked_ = false;
        const TrainGate* crossing = nullptr;
        if (engine::VehicleController* v = BusElementAssistant::Vehicle()) {
            const Vector3 p = v->Owner().GetTransform().Position();
            crossing = Nearest<TrainGate>(Vector2(p.x, p.z));
        }
        // An offer is taken only while the nearest crossing's train is active and no advert is
        // being watched. Otherwise it is dropped, as its flag is already cleared.
        if (crossing && crossing->train && crossing->train->ActiveSelf() && !watching_) {
            if (hud && hud->aiRemovalAd && hud->aiRemovalAd->Owner().ActiveInHierarchy()) {
                hud->aiRemovalAd->onClick.Invoke();
                watching_ = true;
            } else if (!hud) {
                AdMobController::rewardAdFinish.Raise();
                ++skipped_;
                engine::Log::Info("autopilot: skipped the train by the advert");
            }
        }
    }
    if (watching_) {
        auto* desktop = dynamic_cast<engine::DesktopAdvertService*>(&engine::AdvertService::Get());
        engine::AdvertCard* card = desktop ? desktop->ShownCard() : nullptr;
        // A missing card counts as finished, so watching_ cannot stay set when the card has gone
        // or the service is not the desktop one.
        if (!card || !card->Counting()) {
            if (card) card->Close();
            watching_ = false;
            ++skipped_;
            engine::Log::Info("autopilot: skipped the train by the advert");
        }
    }
}

} // namespace content
