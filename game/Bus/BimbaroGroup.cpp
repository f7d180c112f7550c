/*
 * Runs a small state machine on two flags: isActive while the group is calling, giveBonus once it
 * has been paid. Activate starts the chant, and the horn event or Boo ends it. The horn
 * subscription lasts from enabling to disabling, so HearBimbaro itself has to check whether the
 * group is calling.
 */
#include "game/Bus/BimbaroGroup.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundToolkit.h"
#include "engine/core/SceneObject.h"
#include "engine/vehicle/VehicleController.h"
#include "game/Bus/BusElementAssistant.h"

BimbaroGroup::BimbaroGroup() {
    RegisterOperation("Activate", &BimbaroGroup::Activate);
    RegisterOperation("Boo", &BimbaroGroup::Boo);
}

void BimbaroGroup::OnEnable() {
    // Both flags start afresh, so a group that is enabled again can pay again.
    isActive = false;
    BusElementAssistant::OnBimbaro.Subscribe(this, &BimbaroGroup::HearBimbaro);
    giveBonus = false;
}

void BimbaroGroup::OnDisable() {
    BusElementAssistant::OnBimbaro.Unsubscribe(this, &BimbaroGroup::HearBimbaro);
}

void BimbaroGroup::OnUpdate() {
    const engine::VehicleController* bus = BusElementAssistant::Vehicle();
    if (!bus) return;
    engine::Transform& self = GetTransform();
    engine::Vector3 toward = bus->GetTransform().Position() - self.Position();
    toward.y = 0.f; // children turn round; they do not lean back
    // With the bus right above or below there is no level direction to face, and normalizing a
    // zero vector would give no valid rotation.
    if (glm::dot(toward, toward) > 1e-6f)
        self.SetRotation(engine::Math::LookRotation(glm::normalize(toward)));
}

void BimbaroGroup::Activate() {
    isActive = true;
    if (engine::AudioSource* chant = audioSource.Get()) chant->Play();
}

void BimbaroGroup::HearBimbaro() {
    // giveBonus stays set until the next enabling, so a later Activate may restart the chant but
    // not earn a second point.
    if (!isActive || giveBonus) return;
    giveBonus = true;
    engine::SoundToolkit::Play(CHEER_ITEM);
    BusElementAssistant::IncreaseBimbaroScore(1);
    isActive = false;
    if (engine::AudioSource* chant = audioSource.Get()) chant->Stop();
}

// Leaves giveBonus alone, so a bus that comes back can still earn the point.
void BimbaroGroup::Boo() {
    if (!isActive) return;
    if (auto* own = GetComponent<engine::AudioSource>()) own->Stop();
    isActive = false;
}
