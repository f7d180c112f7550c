/*
 * Runs a train through a level crossing. SetTrain picks a direction, places the train and starts
 * CloseGate, a timed routine that ends by setting isProcess; from then on OnUpdate moves the train
 * and starts OpenGate when the last cart nears the exit. SkipTrain, called when a rewarded advert
 * finishes, cuts this short at any stage, using the handles kept in closing_.
 */
#include "game/EnvironmentElement/TrainGate.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/EnvironmentElement/AdOffer.h"
#include "game/Essentials/AdMobController.h"

namespace {

engine::Vector3 PositionOf(const engine::Ref<engine::SceneObject>& object) {
    // A missing object yields the world origin, so an unset marker sends the train there instead
    // of failing.
    const engine::SceneObject* o = object.Get();
    return o ? o->GetTransform().Position() : engine::Vector3(0.f);
}

} // namespace

TrainGate::TrainGate() {
    RegisterOperation("SetTrain", &TrainGate::SetTrain);
}

void TrainGate::SetTrain() {
    // The start and both targets must follow from this one draw: a train from the right starts at
    // rightSide, heads for leftSide and has its exit measured at leftPos.
    const bool fromRight = engine::Random::Range(0, DRAWS) < RIGHT_CHANCES;
    const engine::Ref<engine::SceneObject>& start = fromRight ? rightSide : leftSide;
    targetPosition = PositionOf(fromRight ? leftSide : rightSide);
    targetPos = PositionOf(fromRight ? leftPos : rightPos);
    AdMobController::rewardAdFinish.Subscribe(this, &TrainGate::SkipTrain);
    if (engine::SceneObject* t = train.Get()) {
        t->GetTransform().SetPosition(PositionOf(start));
        t->SetActive(true);
        // Turned only after it has been placed, since the direction depends on where it stands.
        t->GetTransform().LookAt(targetPosition);
    }
    closing_.push_back(StartRoutine(CloseGate()));
}

engine::Routine TrainGate::CloseGate() {
    engine::Log::Info("masuk");
    if (engine::AudioSource* bell = warningSignal.Get()) bell->Play();
    PlayArms(1.f, ARM_CLOSE_FROM, true);
    // The arms move at once but the barriers only after this wait, so the road stays passable
    // during the warning.
    co_await engine::WaitForSeconds(WARNING_TIME);
    SetBarriers(CLOSED_HEIGHT);
    co_await engine::WaitForSeconds(WAIT_TIME);
    // Set last, so the train stands visible at its start until the barriers have been down for
    // WAIT_TIME.
    isProcess = true;
}

engine::Routine TrainGate::OpenGate() {
    if (engine::AudioSource* bell = warningSignal.Get()) bell->Stop();
    PlayArms(-1.f, 1.f, false);
    co_await engine::WaitForSeconds(OPENING_TIME);
    SetBarriers(OPEN_HEIGHT);
}

void TrainGate::OnUpdate() {
    if (!isProcess) return;
    engine::SceneObject* t = train.Get();
    if (!t) {
        isProcess = false;
        return;
    }
    engine::Transform& tt = t->GetTransform();
    // MoveTowards stops at the target instead of overshooting, so a long frame cannot miss the
    // arrival test: speed 20 and a 0.1 s frame give a step of at most 2.
    tt.SetPosition(
        engine::Math::MoveTowards(tt.Position(), targetPosition, speed * engine::Time::DeltaTime()));
    if (engine::Math::Distance(tt.Position(), targetPosition) < ARRIVED) {
        t->SetActive(false);
        // Ends the updates, so the last cart must come within EXIT_REACH by this frame, or
        // OnUpdate starts no opening.
        isProcess = false;
    }
    // Every frame that finds the last cart near the exit starts an opening
    // of its own: the barriers rise 1 s after the first.
    if (const engine::SceneObject* cart = lastCart.Get())
        if (engine::Math::Distance(cart->GetTransform().Position(), targetPos) < EXIT_REACH)
            StartRoutine(OpenGate());
}

void TrainGate::SkipTrain() {
    // Must come before the opening: a CloseGate still waiting would later lower the barriers again
    // or set the hidden train moving.
    for (const engine::RoutineHandle& h : closing_)
        StopRoutine(h);
    closing_.clear();
    if (engine::SceneObject* t = train.Get()) t->SetActive(false);
    if (AdOffer* offer = adOffer.Get()) {
        offer->HideVideoAd();
        // The bus may still be standing in the offer's zone, where the next check would otherwise
        // raise the offer again.
        offer->canOffer = false;
    }
    isProcess = false;
    StartRoutine(OpenGate());
    AdMobController::rewardAdFinish.Unsubscribe(this, &TrainGate::SkipTrain);
}

void TrainGate::SetBarriers(float height) {
    for (const engine::Ref<engine::SceneObject>& barrier : gate) {
        engine::SceneObject* b = barrier.Get();
        if (!b) continue;
        engine::Vector3 p = b->GetTransform().LocalPosition();
        p.y = height;
        b->GetTransform().SetLocalPosition(p);
    }
}

void TrainGate::PlayArms(float multiplier, float from, bool blink) {
    // Arms and barriers are counted together, so an arm beyond the number of barriers does not
    // play.
    for (std::size_t i = 0; i < gate.size() && i < posAnim.size(); ++i) {
        engine::Animator* arm = posAnim[i].Get();
        if (!arm) continue;
        arm->SetFloat(ARM_SPEED, multiplier);
        arm->Play(ARM_STATE, 0, from);
        arm->SetBool(ARM_BLINK, blink);
    }
}
