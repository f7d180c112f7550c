#include "game/EnvironmentElement/TrainGate.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/EnvironmentElement/AdOffer.h"
#include "game/Essentials/AdMobController.h"
#include "game/Manager/GameManager.h"
#include "tests/game/Bus/DriveFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace gametest;

namespace {

std::shared_ptr<engine::AnimatorController> CrossingArmController() {
    static const auto controller = [] {
        auto c = engine::AnimatorController::Create();
        c->AddParameter("multiplier", engine::eParameterType::Float, 1.f);
        c->AddParameter("boolBlink", engine::eParameterType::Bool, 0.f);
        auto clip = engine::AnimationClip::Create("Gate", false);
        clip->SetLength(2.f);
        c->AddState("Gate", clip).speedParameter = "multiplier";
        return c;
    }();
    return controller;
}

// A crossing over a road running north: the line east to west, its ends
// 150 m out, the exit markers 120 m out; two arms with their barriers; a
// train of a locomotive and its last cart 30 m behind, at 20 m/s.
class TrainGateTest : public DriveFixture {
protected:
    TrainGateTest() {
        engine::AudioConfig config;
        config.output = engine::eAudioOutput::Null;
        engine.AddSystem<engine::AudioSystem>(config);
        root = engine::SceneObject::Create("Crossing");
        root->SetActive(false);
        crossing = root->AddComponent<TrainGate>();
        for (float x : {-4.f, 4.f}) {
            engine::SceneObject* arm = engine::SceneObject::Create("Arm", root);
            auto* animator = arm->AddComponent<engine::Animator>();
            animator->SetController(CrossingArmController());
            crossing->posAnim.emplace_back(animator);
            engine::SceneObject* barrier = engine::SceneObject::Create("Barrier", root);
            barrier->GetTransform().SetLocalPosition({x, TrainGate::OPEN_HEIGHT, 0.f});
            crossing->gate.emplace_back(barrier);
        }
        crossing->train = engine::SceneObject::Create("Train", root);
        crossing->lastCart = engine::SceneObject::Create("Last cart", crossing->train.Get());
        crossing->lastCart->GetTransform().SetLocalPosition({0.f, 0.f, -30.f});
        crossing->train->SetActive(false);
        crossing->rightSide = At("Right end", 150.f);
        crossing->leftSide = At("Left end", -150.f);
        crossing->rightPos = At("Right exit", 120.f);
        crossing->leftPos = At("Left exit", -120.f);
        crossing->speed = 20.f;
        auto* bell = root->AddComponent<engine::AudioSource>();
        bell->clip = engine::AudioClip::FromFloat("bell", std::vector<float>(48000, 0.1f), 1, 48000);
        bell->loop = true;
        crossing->warningSignal = bell;
        engine::SceneObject* zone = engine::SceneObject::Create("Offer", root);
        offer = zone->AddComponent<AdOffer>();
        offer->text = {"Skip the train?", "Lewati kereta?"};
        crossing->adOffer = offer;
        root->SetActive(true);
        GameManager::OnTrafficEnd.Subscribe(this,
                                            [this](const std::string& text) { withdrawn.push_back(text); });
    }
    ~TrainGateTest() override {
        GameManager::OnTrafficEnd.Unsubscribe(this);
        AdMobController::rewardAdFinish.Clear();
    }

    engine::SceneObject* At(const std::string& name, float x) {
        engine::SceneObject* o = engine::SceneObject::Create(name, root);
        o->GetTransform().SetPosition({x, 0.f, 0.f});
        return o;
    }

    bool Blocking() const {
        for (const auto& b : crossing->gate)
            if (b->GetTransform().LocalPosition().y != TrainGate::CLOSED_HEIGHT) return false;
        return true;
    }
    bool Open() const {
        for (const auto& b : crossing->gate)
            if (b->GetTransform().LocalPosition().y != TrainGate::OPEN_HEIGHT) return false;
        return true;
    }
    bool ArmsBlink() const {
        for (const auto& a : crossing->posAnim)
            if (!a->GetBool("boolBlink")) return false;
        return true;
    }
    float TrainX() const { return crossing->train->GetTransform().Position().x; }
    bool Ringing() const { return crossing->warningSignal->IsPlaying(); }

    // Steps until `done` holds; the seconds from now, or -1 after `limit`.
    template <class F> float Until(F done, float limit = 60.f) {
        for (float t = 0.f; t < limit; t += FRAME) {
            if (done()) return t;
            Run(FRAME);
        }
        return -1.f;
    }

    engine::SceneObject* root = nullptr;
    TrainGate* crossing = nullptr;
    AdOffer* offer = nullptr;
    std::vector<std::string> withdrawn;
};

TEST_F(TrainGateTest, BarriersBlockAfterTwoSecondsAndTheTrainRunsAtSeventeen) {
    engine::Random::Seed(3);
    engine::LogCapture log;
    crossing->SetTrain();
    EXPECT_EQ(log.Count("masuk"), 1u);
    EXPECT_TRUE(crossing->train->ActiveSelf());
    EXPECT_TRUE(Ringing());
    EXPECT_TRUE(ArmsBlink());
    EXPECT_TRUE(Open()) << "the arms are only starting down";
    const float start = TrainX();
    ASSERT_EQ(std::abs(start), 150.f);

    EXPECT_NEAR(Until([&] { return Blocking(); }), 2.f, FRAME * 1.5f);
    EXPECT_NEAR(Until([&] { return TrainX() != start; }), 15.f, FRAME * 1.5f) << "17 s from the start";

    // The last cart, 30 m behind, comes within 10 m of the far exit marker
    // (30 m short of the far end) when the locomotive is 10 m short of the
    // end: 290 m at 20 m/s after it set off. The road is free 1 s later;
    // the train vanished at the end half-way through that second.
    EXPECT_NEAR(Until([&] { return Open(); }), 14.5f + 1.f, FRAME * 1.5f);
    EXPECT_FALSE(Ringing());
    EXPECT_FALSE(ArmsBlink());
    EXPECT_FALSE(crossing->train->ActiveSelf());
    EXPECT_NEAR(TrainX(), -start, 0.1f);
    EXPECT_FALSE(crossing->isProcess);
}

TEST_F(TrainGateTest, SixTrainsInTenComeFromTheRight) {
    engine::Random::Seed(11);
    int fromRight = 0;
    const int runs = 2000;
    for (int i = 0; i < runs; ++i) {
        crossing->SetTrain();
        if (TrainX() > 0.f) {
            ++fromRight;
            EXPECT_EQ(crossing->targetPosition, crossing->leftSide->GetTransform().Position());
            EXPECT_EQ(crossing->targetPos, crossing->leftPos->GetTransform().Position());
        } else {
            EXPECT_EQ(crossing->targetPosition, crossing->rightSide->GetTransform().Position());
        }
        crossing->StopAllRoutines();
    }
    EXPECT_NEAR(fromRight / static_cast<double>(runs), 0.6, 0.04);
}

// A skip advert closed during the wait, or with the train under way: the
// train vanishes at once, the bell stops, the zone's offer goes and it
// offers no more; the road is free 1 s later. Later adverts leave the
// crossing alone.
TEST_F(TrainGateTest, ASkipAdvertHidesTheTrainAndLiftsTheBarriersASecondLater) {
    for (float skipAt : {1.f, 8.f, 18.f}) {
        crossing->SetTrain();
        Run(skipAt);
        const bool blocking = Blocking();
        EXPECT_EQ(blocking, skipAt > 2.f) << skipAt;
        withdrawn.clear();
        offer->canOffer = true;
        AdMobController::rewardAdFinish.Raise(); // the player closed the advert
        EXPECT_FALSE(crossing->train->ActiveSelf()) << skipAt;
        EXPECT_FALSE(crossing->isProcess) << skipAt;
        EXPECT_FALSE(Ringing()) << skipAt;
        EXPECT_FALSE(offer->canOffer) << skipAt;
        EXPECT_EQ(withdrawn, std::vector<std::string>{"Skip the train?"}) << skipAt;
        EXPECT_NEAR(Until([&] { return Open(); }), blocking ? 1.f : 0.f, FRAME * 1.5f) << skipAt;
        Run(20.f);
        EXPECT_TRUE(Open()) << skipAt << ": the closing was stopped, not only overtaken";
        EXPECT_FALSE(crossing->train->ActiveSelf()) << skipAt;

        offer->canOffer = true;
        withdrawn.clear();
        AdMobController::rewardAdFinish.Raise();
        EXPECT_TRUE(withdrawn.empty()) << skipAt << ": unsubscribed by the skip";
    }
}

} // namespace
