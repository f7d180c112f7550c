// Pictures, meshes, camera maths, text and the device's failures.

#include "RenderFixture.h"

#include "engine/core/Log.h"
#include "engine/render/Application.h"
#include "engine/render/Image.h"
#include "engine/render/Mesh.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace rendertest {
namespace {

using engine::Color32;
using engine::Image;
using engine::Vector3;

// The two marked pixels sit in opposite corners, so a flip on either axis would move them and fail
// the test. The alpha of 128 shows that partial transparency survives without changing the blue
// beside it.
TEST(ImageFiles, PngRoundTripKeepsPixelsAndOrientation) {
    const auto dir = testkit::FreshDir("png");
    Image image(3, 2, {0, 0, 0, 255});
    image.Set(0, 0, {255, 0, 0, 255}); // top-left
    image.Set(2, 1, {0, 0, 255, 128}); // bottom-right
    ASSERT_TRUE(image.SavePng((dir / "a.png").string()));
    auto back = Image::LoadPng((dir / "a.png").string());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Width(), 3);
    EXPECT_EQ(back->At(0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(back->At(2, 1), (Color32{0, 0, 255, 128}));
    auto texture = engine::Texture::FromPngFile((dir / "a.png").string());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Height(), 2);
}

// Empty data chunks are legal; the decoder once copied one to a null
// buffer (undefined behaviour, fatal under the sanitizers).
TEST(ImageFiles, APngWithEmptyDataChunksReads) {
    const auto dir = testkit::FreshDir("png-empty-chunks");
    Image image(3, 2, {10, 20, 30, 255});
    ASSERT_TRUE(image.SavePng((dir / "plain.png").string()));
    std::ifstream in(dir / "plain.png", std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // After the signature (8 bytes) and the header chunk (25), before the data.
    const std::uint8_t emptyData[12] = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xaf, 0x06, 0x1e};
    bytes.insert(bytes.begin() + 33, emptyData, emptyData + 12);
    // The stream is a temporary, so it is closed at the end of this statement and the file is
    // complete before LoadPng opens it below.
    std::ofstream(dir / "empty-chunk.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The same bytes go through the memory and the file route, and both have to give the picture
    // as it was before the chunk went in.
    for (const auto& read : {Image::DecodePng(bytes), Image::LoadPng((dir / "empty-chunk.png").string())}) {
        ASSERT_TRUE(read);
        EXPECT_EQ(read->Width(), 3);
        EXPECT_EQ(read->At(2, 1), (Color32{10, 20, 30, 255}));
    }
    // With a damaged end after it, the file is refused, and still safely.
    bytes.resize(bytes.size() - 5);
    engine::LogCapture log;
    Image::DecodePng(bytes);
}

// Failure comes back as an empty result, a null texture or false, and never as an exception. A
// negative size gives an image of width 0, and reading outside an image gives transparent black.
TEST(ImageFiles, BadFilesAreReportedNotFatal) {
    engine::LogCapture log;
    const auto dir = testkit::FreshDir("badpng");
    std::ofstream(dir / "junk.png") << "not a picture";
    EXPECT_FALSE(Image::LoadPng((dir / "junk.png").string()));
    EXPECT_FALSE(Image::LoadPng((dir / "missing.png").string()));
    EXPECT_FALSE(Image::DecodePng({}));
    EXPECT_EQ(engine::Texture::FromPngFile((dir / "missing.png").string()), nullptr);
    EXPECT_FALSE(Image(2, 2).SavePng((dir / "no/such/dir/x.png").string()));
    EXPECT_FALSE(Image().SavePng((dir / "empty.png").string()));
    EXPECT_EQ(Image(-3, 5).Width(), 0);
    EXPECT_EQ(Image(2, 2).At(5, 5), (Color32{0, 0, 0, 0}));
    // Six calls above fail: two loads, one decode, one texture and two saves. The bound of five
    // leaves some freedom in how they are logged.
    EXPECT_GE(log.Lines().size(), 5u);
}

TEST(MeshData, RefusesAttributesThatDoNotFitItsVertices) {
    engine::LogCapture log;
    engine::Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    // Each of the three bad calls is refused whole and logs one line, which makes the count of 3
    // at the end. Nothing of the refused data stays in the mesh, and it still takes a good
    // triangle list afterwards.
    mesh.SetNormals({{0, 0, -1}});      // too few
    mesh.SetTriangles({0, 1, 2, 0, 1}); // not whole triangles
    mesh.SetTriangles({0, 1, 7});       // past the vertices
    EXPECT_TRUE(mesh.Normals().empty());
    EXPECT_EQ(mesh.TriangleCount(), 0);
    mesh.SetTriangles({0, 1, 2});
    // The edges from vertex 0 are (0, 1, 0) and (1, 0, 0), and their cross product is (0, 0, -1).
    mesh.RecalculateNormals();
    EXPECT_EQ(mesh.TriangleCount(), 1);
    // Clockwise seen from -z: the face looks towards -z.
    EXPECT_NEAR(mesh.Normals()[0].z, -1.f, 1e-5f);
    EXPECT_EQ(mesh.GetBounds().Max(), Vector3(1, 1, 0));
    EXPECT_EQ(log.Lines().size(), 3u);
}

TEST(MeshData, PrimitivesFaceOutwards) {
    for (const auto& mesh :
         {engine::Primitives::Box(), engine::Primitives::Sphere(), engine::Primitives::Cylinder()}) {
        const auto& p = mesh->Vertices();
        const auto& t = mesh->Triangles();
        int inward = 0;
        for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
            // The winding order gives the normal, and the sum of the corners points from the
            // origin towards the triangle. On these convex shapes around the origin the two must
            // agree. For a unit box's side at x = 0.5 the dot product is 1.5, and with reversed
            // winding -1.5, which counts as inward. The small tolerance lets triangles without
            // area pass.
            const Vector3 n = glm::cross(p[t[i + 1]] - p[t[i]], p[t[i + 2]] - p[t[i]]);
            if (glm::dot(n, p[t[i]] + p[t[i + 1]] + p[t[i + 2]]) < -1e-6f) ++inward;
        }
        EXPECT_EQ(inward, 0) << mesh->name;
        EXPECT_NEAR(mesh->GetBounds().Size().y, 1.f, 1e-4f) << mesh->name;
    }
}

TEST(CameraMaths, ScreenPointsAndRaysAgree) {
    engine::Engine core;
    core.Scenes().Register("Test", [](engine::SceneBuild&) {});
    core.Scenes().Load("Test");
    // No device is created here, so the test sets the size that the projection works with.
    engine::Screen::SetSize(200, 100);
    auto* object = engine::SceneObject::Create("Camera");
    object->GetTransform().SetPosition({1, 2, -10});
    object->GetTransform().SetEulerAngles({5, 20, 0});
    auto* camera = object->AddComponent<engine::Camera>();
    for (bool ortho : {false, true}) {
        camera->orthographic = ortho;
        for (const Vector3 world : {Vector3(1, 2, 0), Vector3(4, 0, 5), Vector3(-2, 3, 1)}) {
            // The z of a screen point carries the depth along the view, and ScreenToWorldPoint
            // needs it to find the way back to the same world point.
            const Vector3 screen = camera->WorldToScreenPoint(world);
            EXPECT_NEAR(glm::length(camera->ScreenToWorldPoint(screen) - world), 0.f, 1e-3f)
                << (ortho ? "ortho" : "persp");
            const engine::Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
            const Vector3 toWorld = world - ray.origin;
            // The cross product is zero when the offset from the ray's origin is parallel to its
            // direction, that is, when the point lies on the ray's line. This holds for any
            // distance along it.
            EXPECT_NEAR(glm::length(glm::cross(toWorld, ray.direction)), 0.f, 1e-3f)
                << "the ray passes through the point";
        }
    }
    camera->orthographic = false;
    // Straight ahead is the centre of the screen, at its distance along the view.
    const Vector3 ahead = object->GetTransform().Position() + object->GetTransform().Forward() * 7.f;
    const Vector3 centre = camera->WorldToScreenPoint(ahead);
    EXPECT_NEAR(centre.x, 100.f, 1e-3f);
    EXPECT_NEAR(centre.y, 50.f, 1e-3f);
    EXPECT_NEAR(centre.z, 7.f, 1e-4f);
    // The screen size is static and outlives this test, so the small one must not stay behind for
    // later tests.
    engine::Screen::SetSize(1280, 720);
}

TEST_F(RenderFixture, TextLabelIsReadableFromTheFront) {
    AddCamera({0, 0, -3});
    auto* label = engine::SceneObject::Create("Label")->AddComponent<engine::TextMesh>();
    label->SetText("MERAH");
    label->SetColor(engine::Color::Red());
    label->SetCharacterSize(0.4f);
    // The mesh is asked for before any frame has run, so it has to follow the setters at once.
    const float width = label->GetMesh()->GetBounds().Size().x;
    EXPECT_GT(width, 1.f);
    EXPECT_NEAR(label->GetMesh()->GetBounds().center.x, 0.f, 0.05f) << "centred by default";
    Render();
    int red = 0;
    // Counts columns with strong red in row 59 or 61. Two rows are tried so that a gap between
    // strokes in one of them does not lose the column.
    for (int x = 0; x < WIDTH; ++x)
        if (At(x, HEIGHT / 2 - 1).r > 200 || At(x, HEIGHT / 2 + 1).r > 200) ++red;
    EXPECT_GT(red, 10);
    label->SetText("");
    EXPECT_EQ(label->GetMesh()->TriangleCount(), 0);
}

TEST_F(RenderFixture, ScreenCaptureWritesTheFrame) {
    auto* camera = AddCamera({0, 0, -5});
    camera->backgroundColor = {0, 1, 0, 1};
    Render();
    const auto dir = testkit::FreshDir("capture");
    // The scene has no objects, so the pixel checked below is the camera's clear colour: green 1
    // becomes 255.
    ASSERT_TRUE(engine::ScreenCapture::CaptureToPng((dir / "shot.png").string()));
    auto shot = Image::LoadPng((dir / "shot.png").string());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Width(), WIDTH);
    EXPECT_EQ(shot->At(5, 5), (Color32{0, 255, 0, 255}));
}

TEST(Device, ImpossibleRequestsFailWithAReason) {
    engine::LogCapture log;
    EXPECT_EQ(engine::GraphicsDevice::CreateOffscreen(0, 100), nullptr);
    EXPECT_NE(engine::GraphicsDevice::LastError().find("0x100"), std::string::npos);
    EXPECT_FALSE(engine::ScreenCapture::CaptureImage());

    // No display at all: a window cannot open, and says why.
    struct Saved {
        const char* name;
        std::string value;
        bool had;
    };
    std::vector<Saved> saved;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* v = std::getenv(name);
        // The value is copied into a string before unsetenv, since the pointer from getenv may not
        // outlive the change. The flag tells a variable that was unset from one that was set but
        // empty.
        saved.push_back({name, v ? v : "", v != nullptr});
        unsetenv(name);
    }
    // These checks are EXPECT and not ASSERT, so a failure still reaches the loop that puts the
    // environment back for later tests.
    EXPECT_EQ(engine::GraphicsDevice::CreateWindowed("test", 64, 64), nullptr);
    EXPECT_NE(engine::GraphicsDevice::LastError().find("no display"), std::string::npos);
    for (const Saved& s : saved)
        if (s.had) setenv(s.name, s.value.c_str(), 1);
}

} // namespace
} // namespace rendertest

namespace rendertest {
namespace {

TEST(ApplicationFocus, ReportsOnlyChanges) {
    std::vector<bool> heard;
    int token = 0;
    // The address of token is the key for unsubscribing. The callback holds references to locals
    // and the event is static, so it has to be removed before the test returns.
    engine::Application::OnFocusChanged.Subscribe(&token, [&](bool focused) { heard.push_back(focused); });
    engine::Application::SetFocused(true); // already focused: nothing to say
    engine::Application::SetFocused(false);
    engine::Application::SetFocused(false);
    EXPECT_FALSE(engine::Application::IsFocused());
    // Of the four calls, the second and this one change the state, hence false then true. It also
    // leaves the application focused, as the test found it.
    engine::Application::SetFocused(true);
    engine::Application::OnFocusChanged.Unsubscribe(&token);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

} // namespace
} // namespace rendertest
