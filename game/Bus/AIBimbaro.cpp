/*
 * Subscribes to the player's horn event and answers it from a routine after a delay. The counter
 * listening_ matches the subscriptions made, so that disabling can take back exactly as many.
 */
#include "game/Bus/AIBimbaro.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "game/Bus/BusElementAssistant.h"

AIBimbaro::AIBimbaro() {
    RegisterOperation("CanBimbaro", &AIBimbaro::CanBimbaro);
}

void AIBimbaro::OnEnable() {
    if (listenWhenEnabled) CanBimbaro(true);
}

void AIBimbaro::OnDisable() {
    // Each call lowers the counter by one, so the loop ends with no subscription left on a
    // disabled bus.
    while (listening_ > 0)
        CanBimbaro(false);
}

void AIBimbaro::CanBimbaro(bool b) {
    if (b) {
        BusElementAssistant::OnBimbaro.Subscribe(this, &AIBimbaro::Bimbaro);
        ++listening_;
    } else if (listening_ > 0) {
        BusElementAssistant::OnBimbaro.Unsubscribe(this, &AIBimbaro::Bimbaro);
        --listening_;
    }
}

void AIBimbaro::Bimbaro() {
    StartRoutine(BimbaroHorn());
}

engine::Routine AIBimbaro::BimbaroHorn() {
    co_await engine::WaitForSeconds(ANSWER_DELAY);
    // Looked up after the wait, since the source may have gone in the meantime.
    engine::AudioSource* source = audioSource.Get();
    if (!source || bimbaro.empty()) co_return;
    // The last tune of the list is never the answer (with one, that one).
    const int count = static_cast<int>(bimbaro.size());
    // With three tunes this draws 0 or 1.
    const int index = count > 1 ? engine::Random::Range(0, count - 1) : 0;
    source->clip = bimbaro[static_cast<std::size_t>(index)];
    source->Play();
}
