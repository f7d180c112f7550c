/*
 * Lays out the loading screen in one step on top of the shared title screen and hangs two
 * components on its root. LoadingManager is given the scene to load together with the bar and the
 * number that show its progress, and TipsManager is given the two tip lists, a label and the panel
 * to show. The code here only builds the widgets and hands them over; it does not move the bar or
 * pick a tip itself.
 */
#include "content/scenes/LoadingScene.h"

#include "content/scenes/TitleScreen.h"
#include "content/ui/Bilingual.h"
#include "content/ui/HudKit.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "game/Manager/LoadingManager.h"
#include "game/Widgets/TipsManager.h"

#include <string>
#include <vector>

namespace content {

using engine::SceneObject;

namespace {

// The same tips in the same order in both lists.
const std::vector<std::string> TIPS_ENGLISH = {
    "Halt at a stop on the kerb side, in a low gear, and the door button appears.",
    "Keep an eye on the fuel gauge: an empty tank costs coins to fill on the spot.",
    "A red light means stop. Run it and the police write you a ticket.",
    "Children at the roadside love the Bimbaro horn. Sound it for a better score.",
    "Checkpoints save your drive: you can carry on from the last one later.",
    "Stuck? The tow button takes the bus back to the last checkpoint.",
    "Toll gates charge a toll before the barrier lifts.",
    "Switch the lights on at night and the wipers in the rain.",
};
// Both lists hold eight entries, and an entry here translates the one at the same index above. A
// tip added to or taken out of one list needs the same change in the other.
const std::vector<std::string> TIPS_INDONESIAN = {
    "Berhenti di halte di sisi trotoar dengan gigi rendah, tombol pintu akan muncul.",
    "Perhatikan bensin: tangki kosong harus diisi di tempat dengan koin.",
    "Lampu merah berarti berhenti. Menerobosnya berarti ditilang polisi.",
    "Anak-anak di pinggir jalan suka klakson Bimbaro. Bunyikan untuk skor lebih tinggi.",
    "Checkpoint menyimpan perjalananmu: kamu bisa melanjutkan dari yang terakhir.",
    "Terjebak? Tombol derek membawa bus kembali ke checkpoint terakhir.",
    "Gerbang tol memungut biaya sebelum palangnya terbuka.",
    "Nyalakan lampu di malam hari dan wiper saat hujan.",
};

// The texts over the bar are placed from its half width, 380, so they follow when it is resized.
const engine::Vector2 BAR_SIZE{760, 26};

} // namespace

void LoadingScene::AddSteps(engine::SceneBuild& build, int sortOrder) {
    build.Step([sortOrder](engine::Scene&) {
        SceneObject* root = TitleScreen::Build("Loading screen", sortOrder, 150.f);
        auto* loader = root->AddComponent<LoadingManager>();
        loader->sceneName = LoadingManager::ESSENTIAL_SCENE;

        // The caption's middle is at -380 + 150 = -230 and it is 300 wide, so its left edge meets
        // the bar's at -380.
        Bilingual::Label(root, "Caption", {0.5f, 0.5f}, {-BAR_SIZE.x * 0.5f + 150.f, -48.f}, {300, 34},
                         "LOADING THE ROAD...", "MEMUAT JALAN...",
                         {.fontSize = 22.f, .bold = true, .align = engine::eTextAnchor::MiddleLeft});
        loader->progressBar =
            HudKit::Gauge(root, "Progress", {0.5f, 0.5f}, {0, -84.f}, BAR_SIZE, HudKit::ACCENT);
        // The mirror of the caption: the middle at 380 - 80 = 300 and a width of 160 put the right
        // edge at 380, the bar's end. Aligned right, the number grows leftwards and keeps clear of
        // the sign.
        loader->progressValue = HudKit::Label(
            root, "Per cent", {0.5f, 0.5f}, {BAR_SIZE.x * 0.5f - 80.f, -48.f}, {160, 34}, "0.00",
            {.fontSize = 22.f, .bold = true, .align = engine::eTextAnchor::MiddleRight});
        // A label of its own, so the one given to the manager holds a bare number. It sits just
        // past the bar's end, at 394.
        HudKit::Label(root, "Per cent sign", {0.5f, 0.5f}, {BAR_SIZE.x * 0.5f + 14.f, -48.f}, {30, 34}, "%",
                      {.fontSize = 22.f, .bold = true});

        engine::UiImage* panel = HudKit::Panel(root, "Tip", {0.5f, 0.5f}, {0, -190.f}, {900, 96});
        // Placed on the root and not on the tip panel, because the panel is switched off below and
        // would take the component's own object with it.
        auto* tips = root->AddComponent<TipsManager>();
        tips->tipsEng = TIPS_ENGLISH;
        tips->tipsIndo = TIPS_INDONESIAN;
        tips->tipsLabel = HudKit::Label(&panel->Owner(), "Text", {0.5f, 0.5f}, {0, 0}, {860, 84}, "",
                                        {.fontSize = 22.f, .wrap = true});
        // Shown with the first tip, half a second in.
        SceneObject* tipPanel = panel->Owner().Parent();
        // It is the parent of the returned image that is switched, so the whole panel goes and not
        // just its inner part.
        tipPanel->SetActive(false);
        tips->tipsGO = tipPanel;
    });
}

} // namespace content
