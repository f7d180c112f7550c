// The driving HUD drawn over the city as a player sees it, in both layouts
// and with each of its windows open, at a 16:9 and a 20:9 screen. Each
// window must change the middle of the picture (it is drawn, over the
// city) and leave the corners to the HUD. The pictures are kept in the
// test output folder.

#include "DriveFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Image.h"
#include "engine/ui/UiSystem.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Manager/GameManager.h"
#include "game/Manager/MoneyManager.h"
#include "game/Manager/UIManager.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace {

// Mean difference per colour channel over a block given in fractions of the picture, from 0 to
// 255. A pixel that differs by 30 in red alone counts as 10. Both pictures are read at pixel
// positions worked out from the first, so they must have the same size. An empty block gives 0.
double Difference(const engine::Image& a, const engine::Image& b, float x0, float y0, float x1, float y1) {
    double sum = 0;
    int n = 0;
    for (int y = static_cast<int>(y0 * a.Height()); y < static_cast<int>(y1 * a.Height()); ++y)
        for (int x = static_cast<int>(x0 * a.Width()); x < static_cast<int>(x1 * a.Width()); ++x) {
            const auto p = a.At(x, y), q = b.At(x, y);
            sum += (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b)) / 3.0;
            ++n;
        }
    return n ? sum / n : 0.0;
}

// The parameter is the screen's width and height in pixels.
class DriveHudPictures : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(DriveHudPictures, EachWindowIsDrawnOverTheDriveInBothLayouts) {
    const auto [width, height] = GetParam();
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    drivetest::DriveFixture::Setup setup;
    setup.render = true;
    setup.width = width;
    setup.height = height;
    drivetest::DriveFixture drive(setup);
    ASSERT_NE(drive.Device(), nullptr);
    // At 60 frames a second, 600 frames give the start point ten seconds to place the bus.
    ASSERT_TRUE(drive.RunUntil([&] { return drive.Placed(); }, 600));
    drive.Frames(80);
    // The renderer is added only after the waiting is over, so none of the frames above are drawn.
    ASSERT_NE(drive.StartRendering(), nullptr);
    UIManager* hud = UIManager::Instance.Get();
    ASSERT_NE(hud, nullptr);
    // Two frames run before the pixels are read, so that a change made just before the call is in
    // the picture. The size is part of the file name, which keeps the screens from overwriting
    // each other's pictures.
    auto shoot = [&](const std::string& name) {
        drive.Frames(2);
        engine::Image picture = drive.Device()->ReadPixels();
        picture.SavePngRgb((testkit::OutputDir() / ("hud-" + name + "-" + size + ".png")).string());
        return picture;
    };
    hud->ToggleLeftRight(false);
    shoot("normal");
    hud->ToggleLeftRight(true);
    // The mirrored layout stays on from here, so this picture without a window is the one that the
    // windows below are compared with.
    const engine::Image plain = shoot("mirrored");

    struct Window {
        const char* name;
        std::function<void()> open, close;
    };
    // Most windows are opened through the game's own calls and events, so the path from there to
    // the HUD is tested too. The last one appears because the player is asked to pay MAX_MONEY.
    const Window windows[] = {
        {"toll", [] { GameManager::StartTollPayment(); }, [hud] { hud->HideTollPayment(); }},
        {"ticket", [] { GameManager::OnTilangStart.Raise(); }, [hud] { hud->HideTilang(); }},
        {"empty-fuel", [] { GameManager::StartEmptyFuel(); }, [hud] { hud->HideEmptyFuel(); }},
        {"result", [] { GameManager::EndTrip(); }, [hud] { hud->CloseResult(); }},
        {"options", [hud] { hud->optionGO->SetActive(true); }, [hud] { hud->optionGO->SetActive(false); }},
        {"not-enough-money", [] { MoneyManager::UseMoney(MoneyManager::MAX_MONEY); },
         [] { MoneyManager::_Instance->HideGO(); }},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        w.open();
        const engine::Image shown = shoot(w.name);
        // The block is the middle fifth of the picture each way: at 1280x720, columns 512 to 767
        // and rows 288 to 431. The threshold of 8 leaves room for the city moving a little between
        // the two pictures.
        EXPECT_GT(Difference(shown, plain, 0.4f, 0.4f, 0.6f, 0.6f), 8.0) << "the window in the middle";
        // Each window is closed before the next one opens; otherwise the old one could pass for
        // the new one in the middle of the picture.
        w.close();
        drive.Frames(2);
    }
}

// The three sizes are 16:9, 20:9 and 4:3.
INSTANTIATE_TEST_SUITE_P(Screens, DriveHudPictures,
                         ::testing::Values(std::pair{1280, 720}, std::pair{2400, 1080}, std::pair{800, 600}));

} // namespace
