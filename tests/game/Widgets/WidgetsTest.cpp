// Small widgets: the pulsing scale, the atlas cell of a mesh's texture
// coordinates, and a plain audio source following the mute.
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Primitives.h"
#include "game/AtlasMaker/AtlasUV.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Manager/UIManager.h"
#include "game/Widgets/AudioBehaviour.h"
#include "game/Widgets/ScalePingPong.h"
#include "tests/game/Bus/DriveFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace gametest;

namespace {

// Checks three unrelated widgets, each on an object its own test creates. The pulse is run frame
// by frame and watched for changes of its goal, the atlas cell is worked out and written to a quad
// by explicit calls, and the audio source is muted through the stored setting and then through the
// HUD's static event. They share only the drive fixture, which supplies the engine and its frames.
class WidgetsTest : public DriveFixture {};

TEST_F(WidgetsTest, APulseSwellsAndShrinksTurningWithinATenthOfEachGoal) {
    auto* pulse = engine::SceneObject::Create("Button")->AddComponent<ScalePingPong>();
    pulse->target = 1.2f;
    pulse->speed = 1.f;
    pulse->StartPingPong();
    std::vector<float> turns; // the scale's x at each turn
    engine::Vector3 goal = pulse->currentTargetScale;
    // The cap of 3000 frames, 60 s, ends the loop if the pulse gets stuck; the count check then
    // fails.
    for (int frame = 0; frame < 3000 && turns.size() < 4; ++frame) {
        engine.RunFrames(1, FRAME);
        if (pulse->currentTargetScale != goal) {
            turns.push_back(pulse->GetTransform().LocalScale().x);
            goal = pulse->currentTargetScale;
        }
    }
    ASSERT_EQ(turns.size(), 4u);
    // Up to within 0.1 of 1.2 (the distance covers all three axes), down to
    // within 0.1 of 1, and again.
    for (std::size_t i = 0; i < turns.size(); ++i) {
        const float towards = i % 2 == 0 ? 1.2f : 1.f;
        // A scale off by d on each axis is d times the root of 3 away, so 0.1 means d = 0.058: the
        // pulse turns near 1.142 going up and 1.058 going down.
        EXPECT_LT(std::abs(turns[i] - towards) * std::sqrt(3.f), 0.1f + 1e-4f) << i;
        EXPECT_GT(std::abs(turns[i] - towards) * std::sqrt(3.f), 0.09f)
            << i << ": turns as soon as it is near";
    }
    pulse->StopPingPong();
    EXPECT_EQ(pulse->GetTransform().LocalScale(), engine::Vector3(1.f));
    // Further frames show that the stopped pulse does not move the scale again.
    engine.RunFrames(10, FRAME);
    EXPECT_EQ(pulse->GetTransform().LocalScale(), engine::Vector3(1.f));
}

TEST_F(WidgetsTest, AnAtlasCellShrinksTheTextureIntoItsSquare) {
    engine::SceneObject* prop = engine::SceneObject::Create("Prop");
    prop->SetActive(false);
    auto* filter = prop->AddComponent<engine::MeshFilter>();
    filter->sharedMesh = engine::Primitives::Quad(1.f, 1.f);
    const std::vector<engine::Vector2> original = filter->sharedMesh->UVs();
    auto* atlas = prop->AddComponent<AtlasUV>();
    prop->SetActive(true);
    EXPECT_EQ(filter->sharedMesh->UVs(), original) << "no cell worked out: the mesh is left alone";

    atlas->GetUV();
    atlas->xIndex = 2;
    atlas->yIndex = 3;
    atlas->RepositionUV();
    EXPECT_EQ(filter->sharedMesh->UVs(), original) << "working the cell out leaves the mesh as it is";
    ASSERT_EQ(atlas->newUV.size(), original.size());
    for (std::size_t i = 0; i < original.size(); ++i) {
        // Cell 2, 3 of a grid of quarters: a corner at (1, 1) becomes 0.25 + 0.5 = 0.75 and 0.25 +
        // 0.75 = 1, the cell's far corner.
        EXPECT_FLOAT_EQ(atlas->newUV[i].x, original[i].x * 0.25f + 0.5f);
        EXPECT_FLOAT_EQ(atlas->newUV[i].y, original[i].y * 0.25f + 0.75f);
    }
    atlas->SetUV();
    EXPECT_EQ(filter->sharedMesh->UVs(), atlas->newUV);
    atlas->ResetUV();
    EXPECT_EQ(filter->sharedMesh->UVs(), original);
    // Coordinates for another mesh are refused rather than scrambling this one.
    atlas->newUV.pop_back();
    // The mesh was just reset, so even a partial write would show against the original.
    atlas->SetUV();
    EXPECT_EQ(filter->sharedMesh->UVs(), original);
}

TEST_F(WidgetsTest, AnAudioSourceFollowsTheStoredMuteAndTheHud) {
    EasySaveManager::SetMute(true);
    engine::SceneObject* radio = engine::SceneObject::Create("Radio");
    auto* source = radio->AddComponent<engine::AudioSource>();
    radio->AddComponent<AudioBehaviour>();
    engine.RunFrames(1, FRAME);
    EXPECT_EQ(source->volume, 0.f) << "the stored mute at the start";
    UIManager::OnMute.Raise(false);
    EXPECT_EQ(source->volume, 1.f);
    // The volume is 1 at this point, so the mute raised next would show as 0 if the source still
    // listened.
    radio->SetActive(false);
    UIManager::OnMute.Raise(true);
    EXPECT_EQ(source->volume, 1.f) << "not listening while switched off";
}

} // namespace
