// Where things land in the picture: position, axes, culling masks.

#include "RenderFixture.h"

#include "engine/core/Layers.h"

namespace rendertest {
namespace {

using engine::Color;
using engine::Vector3;

class SceneRender : public RenderFixture {};

TEST_F(SceneRender, LitBoxAppearsWhereTheCameraLooks) {
    AddCamera({0, 0, -5});
    AddSun({50, 30, 0});
    AddBox({0, 0, 0}, Color::White());
    Render();
    // Centre of the picture is the box, the corners are the black background.
    EXPECT_GT(Brightness(WIDTH / 2, HEIGHT / 2), 60);
    EXPECT_LT(Brightness(3, 3), 5);
    EXPECT_LT(Brightness(WIDTH - 4, HEIGHT - 4), 5);
    frame.SavePng((testkit::OutputDir() / "lit_box.png").string());
}

// x is right and y is up in the picture (image rows count from the top).
struct PlacementCase {
    const char* name;
    Vector3 box;
    Vector3 cameraEuler;
    int expectX; // -1 left half, 0 centre, 1 right half
    int expectY; // -1 upper half, 0 centre, 1 lower half
};

class Placement : public RenderFixture, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(Placement, BoxLandsOnTheRightSideOfThePicture) {
    const PlacementCase& c = GetParam();
    AddCamera({0, 0, -6}, c.cameraEuler);
    AddSun({50, 30, 0});
    AddBox(c.box, Color::White(), {0.8f, 0.8f, 0.8f});
    Render();
    const auto [x, y] = BrightCentre();
    ASSERT_GE(x, 0) << "the box is not in the picture";
    auto side = [](double v, int size) { return v < size * 0.4 ? -1 : (v > size * 0.6 ? 1 : 0); };
    EXPECT_EQ(side(x, WIDTH), c.expectX) << "centre x " << x;
    EXPECT_EQ(side(y, HEIGHT), c.expectY) << "centre y " << y;
}

INSTANTIATE_TEST_SUITE_P(Axes, Placement,
                         ::testing::Values(PlacementCase{"right", {1.5f, 0, 0}, {0, 0, 0}, 1, 0},
                                           PlacementCase{"left", {-1.5f, 0, 0}, {0, 0, 0}, -1, 0},
                                           PlacementCase{"up", {0, 1.2f, 0}, {0, 0, 0}, 0, -1},
                                           PlacementCase{"down", {0, -1.2f, 0}, {0, 0, 0}, 0, 1},
                                           // Turning right (positive yaw) leaves what was ahead on the left;
                                           // pitching down (positive x) leaves it above.
                                           PlacementCase{"yaw_right", {0, 0, 0}, {0, 15, 0}, -1, 0},
                                           PlacementCase{"pitch_down", {0, 0, 0}, {10, 0, 0}, 0, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneRender, BoxBehindTheCameraIsNotDrawn) {
    AddCamera({0, 0, 0});
    AddSun({50, 30, 0});
    auto* box = AddBox({0, 0, -4}, Color::White());
    Render();
    EXPECT_LT(Brightness(WIDTH / 2, HEIGHT / 2), 5);
    EXPECT_FALSE(box->IsVisible());
    EXPECT_EQ(renderer->Stats().visibleRenderers, 0);
}

TEST_F(SceneRender, LayerLeftOutOfTheMaskIsNotDrawn) {
    engine::Layers::Define(9, "Passenger");
    auto* camera = AddCamera({0, 0, -5});
    AddSun({50, 30, 0});
    auto* left = AddBox({-1.2f, 0, 0}, Color::White(), {0.8f, 0.8f, 0.8f});
    auto* right = AddBox({1.2f, 0, 0}, Color::White(), {0.8f, 0.8f, 0.8f});
    right->Owner().SetLayer(engine::Layers::FromName("Passenger"));
    camera->cullingMask = engine::Layers::ALL & ~engine::Layers::Mask({"Passenger"});
    Render();
    const int leftX = static_cast<int>(camera->WorldToScreenPoint({-1.2f, 0, 0}).x);
    const int rightX = static_cast<int>(camera->WorldToScreenPoint({1.2f, 0, 0}).x);
    EXPECT_GT(Brightness(leftX, HEIGHT / 2), 40);
    EXPECT_LT(Brightness(rightX, HEIGHT / 2), 5);
    EXPECT_TRUE(left->IsVisible());
    EXPECT_FALSE(right->IsVisible());

    // Back in the mask, it is drawn again.
    camera->cullingMask = engine::Layers::ALL;
    Render();
    EXPECT_GT(Brightness(rightX, HEIGHT / 2), 40);
}

TEST_F(SceneRender, EachSubmeshGetsItsOwnMaterial) {
    AddCamera({0, 0, -3});
    // Two quads side by side in one mesh, one submesh each.
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices({{-1, -0.5f, 0},
                       {-1, 0.5f, 0},
                       {0, 0.5f, 0},
                       {0, -0.5f, 0},
                       {0, -0.5f, 0},
                       {0, 0.5f, 0},
                       {1, 0.5f, 0},
                       {1, -0.5f, 0}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3}, 0);
    mesh->SetTriangles({4, 5, 6, 4, 6, 7}, 1);
    auto* renderer = AddBox({0, 0, 0}, Color::Red(), {1, 1, 1}, "Unlit");
    renderer->SetMesh(mesh);
    auto green = engine::Material::Create("Unlit");
    green->SetColor(Color::Green());
    renderer->materials.push_back(green);
    Render();
    EXPECT_GT(At(WIDTH / 2 - 15, HEIGHT / 2).r, 200);
    EXPECT_GT(At(WIDTH / 2 + 15, HEIGHT / 2).g, 200);
    // With one material left, it serves both submeshes.
    renderer->materials.pop_back();
    Render();
    EXPECT_GT(At(WIDTH / 2 + 15, HEIGHT / 2).r, 200);
}

} // namespace
} // namespace rendertest
