/*
 * Builds the garage's item pages and the tabs that switch between them, and fills the fields of
 * LobbyBusManager and LobbyManager with the parts. Seven pages come from one table of kinds; the
 * eighth, for the bus bodies, is made by hand. Each page is appended to lobby.accList, and a tab
 * opens the page at its own index, so the kinds, the body page and the tab names must stay in the
 * same order. The pages get no tiles here: the garage receives a template for each kind and a
 * content object to put them in.
 */
#include "content/lobby/GarageListsBuilder.h"

#include "content/bus/BusBody.h"

#include "content/lobby/LobbyUi.h"
#include "content/meshes/BusTextures.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/AnchoredRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiImage.h"
#include "game/Bus/IntereriorChair.h"
#include "game/Manager/LobbyBusManager.h"
#include "game/Manager/LobbyManager.h"
#include "game/Widgets/AccesoryButton.h"
#include "game/Widgets/LobbyBuyButton.h"
#include "game/Widgets/OutlineElement.h"

#include <array>

namespace content {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;

// Side of a square item tile; the list height, highlight frame and on-tile buttons are derived
// from it.
constexpr float TILE = 104.f;
const Vector2 LIST_SIZE{1180, 150};
const Vector2 LIST_POSITION{0, 96}; // from the bottom middle, above the tabs

const IconAtlas& Art() {
    return IconAtlas::Get();
}

// An item button as the lists take it from the pool: a tile with its
// label, picture, lock, highlight and bumper mesh.
AccesoryButton* MakeTile(const std::string& name, const Color& face) {
    // Built without a parent, since a tile is a template's product and gets its place in a list
    // later. The label text is a placeholder.
    engine::Button* button = engine::UiBuilder::AddButton(nullptr, name, {0, 0.5f}, {0, 0}, {TILE, TILE}, "x",
                                                          face, Art().Panel(ePanel::Button));
    SceneObject& tile = button->Owner();
    auto* parts = tile.AddComponent<AccesoryButton>();
    parts->btn = button;
    // Relies on AddButton naming its text child "Label"; the result is used without a test, so a
    // renamed child would crash here.
    parts->label = tile.FindChild("Label")->GetComponent<engine::TextLabel>();
    parts->label->fontSize = 21.f;
    parts->label->bold = true;
    parts->label->color = Color::FromBytes(30, 36, 48);
    parts->img =
        HudKit::Decor(&tile, "Picture", {0.5f, 0.5f}, {0, 0}, {TILE - 16, TILE - 16}, engine::Sprite{});
    parts->img->preserveAspect = true;
    parts->img->Owner().SetActive(false);
    // Unlike the picture and the mesh, the lock is left active on a new tile.
    parts->lockGO = &HudKit::Icon(&tile, "Lock", eIcon::Lock, {1, 1}, {-4, -4}, 30.f)->Owner();
    SceneObject* mesh = SceneObject::Create("Bumper mesh", &tile);
    parts->meshFilter = mesh->AddComponent<engine::MeshFilter>();
    mesh->SetActive(false);
    parts->outlineElement = tile.AddComponent<OutlineElement>();
    return parts;
}

// The lambda copies the name and the colour because it is kept by the template and runs after this
// function has returned.
Prefab<AccesoryButton> TileTemplate(const std::string& name, const Color& face) {
    return Prefab<AccesoryButton>(name, [name, face] { return MakeTile(name, face); });
}

// The rims' pictures for their buttons, cut from the rim atlas.
std::vector<engine::Sprite> RimSprites() {
    // Cut once, on the first call; later calls return a copy of the finished list.
    static const std::vector<engine::Sprite> sprites = [] {
        const engine::Image atlas = BusTextures::RimAtlas();
        // Cell size in whole pixels; the atlas is expected to divide evenly into its columns and
        // rows.
        const int w = atlas.Width() / BusTextures::RIM_COLUMNS, h = atlas.Height() / BusTextures::RIM_ROWS;
        std::vector<engine::Sprite> out;
        for (int i = 0; i < BusTextures::RIM_COUNT; ++i) {
            auto sheet = std::make_shared<engine::SpriteSheet>(w, h);
            // Cells are numbered along the rows: with 4 columns, for instance, rim 5 is in column
            // 1 of row 1.
            const int x0 = (i % BusTextures::RIM_COLUMNS) * w, y0 = (i / BusTextures::RIM_COLUMNS) * h;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const engine::Color32 c = atlas.At(x0 + x, y0 + y);
                    // Four bytes a pixel, row after row: in a sheet 128 wide, pixel (3, 2) starts
                    // at (2 * 128 + 3) * 4 = 1036.
                    std::uint8_t* p = sheet->Pixels() + (static_cast<std::size_t>(y) * w + x) * 4;
                    // The atlas's alpha is not coverage; the rim is the round part of its cell.
                    const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) * 2.f - 1.f;
                    // Pixel centres are mapped to -1..1 across the cell, so the rim is the unit
                    // circle. In a 128 wide cell x = 0 gives about -0.99; a corner pixel has a
                    // squared distance of about 1.97 and falls outside.
                    const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(h) * 2.f - 1.f;
                    const bool inside = dx * dx + dy * dy <= 1.f;
                    // Pixels outside the circle are cleared in colour and alpha; those inside
                    // become fully opaque whatever the atlas's alpha says.
                    p[0] = inside ? c.r : 0;
                    p[1] = inside ? c.g : 0;
                    p[2] = inside ? c.b : 0;
                    p[3] = inside ? 255 : 0;
                }
            // The pixels were written through a raw pointer, so the sheet has to be told that they
            // changed.
            sheet->MarkChanged();
            out.push_back(engine::Sprite::Whole(sheet, "Rim " + std::to_string(i)));
        }
        return out;
    }();
    return sprites;
}

// The parts of one page: `page` is what a tab shows or hides, `content` holds the scrolling tiles,
// and `panel` is the parent for things that must not scroll with them.
struct ListPage {
    SceneObject* page;
    SceneObject* content;
    engine::UiImage* panel;
};

// Makes a titled page with a horizontal scroll list and leaves it hidden; Build opens the first
// one at its end.
ListPage MakeList(LobbyManager& lobby, SceneObject& parent, const std::string& name,
                  const std::string& english, const std::string& indonesian) {
    engine::UiImage* panel = HudKit::Panel(&parent, name, {0.5f, 0.f}, LIST_POSITION, LIST_SIZE);
    LobbyUi::Say(
        lobby, &panel->Owner(), "Title", {0.f, 1.f}, {20, -4}, {500, 30}, english, indonesian,
        {.fontSize = 20.f, .color = HudKit::ACCENT, .bold = true, .align = engine::eTextAnchor::MiddleLeft});
    // The list is 1180 - 300 = 880 wide and ends at 896, clear of the 250 wide buy button that
    // starts at 1180 - 20 - 250 = 910. Its height of TILE + 8 holds a tile and the layout's
    // padding of 4 above and below.
    engine::ScrollList* list = engine::UiBuilder::AddScrollList(&panel->Owner(), "List", {0.f, 0.f}, {16, 8},
                                                                {LIST_SIZE.x - 300, TILE + 8},
                                                                engine::ListLayout::eAxis::Horizontal);
    auto* layout = list->content->Owner().GetComponent<engine::ListLayout>();
    layout->spacing = 12;
    layout->padding = {4, 4, 4, 4};
    SceneObject* page = panel->Owner().Parent();
    page->SetActive(false);
    return {page, &list->content->Owner(), panel};
}

// A hidden green button with a coin and a price. The type is stored on its LobbyBuyButton and "0"
// is a placeholder; the caller still has to bind the purchase to the returned button.
engine::Button* BuyButton(SceneObject* parent, const std::string& name, eBuyType type, const Vector2& anchor,
                          const Vector2& position, const Vector2& size, float fontSize) {
    engine::Button* buy =
        HudKit::TextButton(parent, name, anchor, position, size, eIcon::Coin, "0", HudKit::GO);
    auto* price = buy->Owner().AddComponent<LobbyBuyButton>();
    price->type = type;
    price->priceLabel = LobbyUi::LabelOf(buy);
    if (price->priceLabel) price->priceLabel->fontSize = fontSize;
    buy->Owner().SetActive(false);
    return buy;
}

// A highlight outline, hidden at first. Callers pass a size 12 larger than the item, so it stands
// out by 6 on each side: 116 around a tile of 104, 292 by 92 around a body button of 280 by 80.
engine::UiImage* Frame(SceneObject* parent, const std::string& name, const Vector2& size) {
    engine::UiImage* frame =
        HudKit::Decor(parent, name, {0.5f, 0.5f}, {0, 0}, size, ePanel::Outline, HudKit::ACCENT);
    frame->Owner().SetActive(false);
    return frame;
}

// A slot marker on a tune's tile: which Bimbaro button plays it.
SceneObject* SlotMarker(SceneObject* parent, const std::string& name, const std::string& text) {
    // Dark text on the accent colour; the shadow colour has zero alpha, so no shadow is drawn.
    engine::UiImage* pill =
        HudKit::Decor(parent, name, {0.f, 1.f}, {4, -4}, {34, 30}, ePanel::Button, HudKit::ACCENT);
    HudKit::Label(
        &pill->Owner(), "Label", {0.5f, 0.5f}, {0, 0}, {34, 30}, text,
        {.fontSize = 18.f, .color = Color::FromBytes(30, 36, 48), .bold = true, .shadow = Color(0, 0, 0, 0)});
    return &pill->Owner();
}

} // namespace

// Listeners made here capture the garage and the lobby by reference, so both must outlive the
// widgets under root.
void GarageListsBuilder::Build(SceneObject& root, LobbyBusManager& garage, LobbyManager& lobby) {
    const Color tileFace = Color::FromBytes(226, 232, 240);
    garage.liveryBtnPrefab = TileTemplate("Livery button", tileFace);
    garage.velgBtnPrefab = TileTemplate("Velg button", tileFace);
    garage.klaksonBtnPrefab = TileTemplate("Klakson button", tileFace);
    garage.bimbaroBtnPrefab = TileTemplate("Bimbaro button", tileFace);
    garage.bumperPrefab = TileTemplate("Bumper button", tileFace);
    garage.stroboBtnPrefab = TileTemplate("Strobo button", tileFace);
    garage.velgSprite = RimSprites();

    // One row of the table below. The pointers lead to the garage's own fields, which lets the
    // loop fill a different set of them for each kind.
    struct Kind {
        const char* name;
        const char* english;
        const char* indonesian;
        engine::Ref<SceneObject>* list;
        engine::Ref<SceneObject>* outline;
        engine::Ref<SceneObject>* buy; // a fixed buy button, or null
        eBuyType type;
        void (LobbyBusManager::*purchase)();
    };
    // The row order gives the page index that the tabs use. Klakson and Bimbaro share
    // eBuyType::KLAKSON, so code that must tell them apart compares the `list` pointer instead of
    // the type.
    const std::array<Kind, 7> kinds{{
        {"Livery", "LIVERY", "LIVERY", &garage.liveryList, &garage.liveryOutline, &garage.liveryBuyGO,
         eBuyType::LIVERY, &LobbyBusManager::BuyLivery},
        {"Velg", "WHEEL RIMS", "VELG", &garage.velgList, &garage.velgOutline, &garage.velgBuyGo,
         eBuyType::VELG, &LobbyBusManager::BuyVelg},
        {"Klakson", "HORN", "KLAKSON", &garage.klaksonList, &garage.klaksonOutline, nullptr,
         eBuyType::KLAKSON, &LobbyBusManager::BuyKlakson},
        {"Bimbaro", "BIMBARO TUNES", "NADA BIMBARO", &garage.bimbaroList, &garage.bimbaroOutline, nullptr,
         eBuyType::KLAKSON, &LobbyBusManager::BuyBimbaro},
        {"Front bumper", "FRONT BUMPER", "BEMPER DEPAN", &garage.fBumperList, &garage.fBumpOutline,
         &garage.fBumperBuyGO, eBuyType::BUMPER, &LobbyBusManager::BuyFBumper},
        {"Rear bumper", "REAR BUMPER", "BEMPER BELAKANG", &garage.rBumperList, &garage.rBumpOutline,
         &garage.rBumperBuyGO, eBuyType::BUMPER, &LobbyBusManager::BuyRBumper},
        {"Strobo", "STROBE LIGHTS", "LAMPU STROBO", &garage.stroboList, &garage.stroboOutline,
         &garage.stroboBuyGO, eBuyType::STROBO, &LobbyBusManager::BuyStrobo},
    }};
    // Each pass makes the page, its highlight and its buy button, then adds the extras that only
    // the livery and Bimbaro pages have.
    for (const Kind& kind : kinds) {
        ListPage list = MakeList(lobby, root, kind.name, kind.english, kind.indonesian);
        *kind.list = list.content;
        *kind.outline = &Frame(&list.panel->Owner(), "Outline", {TILE + 12, TILE + 12})->Owner();
        engine::Button* buy = nullptr;
        // Kinds with a buy field get a large button at the panel's right. The two without one get
        // a small button of 98 by 36, and the `list` pointer decides whether it is stored as the
        // horn's or the tunes' button.
        if (kind.buy) {
            buy = BuyButton(&list.panel->Owner(), "Buy", kind.type, {1.f, 0.5f}, {-20, -6}, {250, 76}, 26.f);
            *kind.buy = &buy->Owner();
        } else {
            // Horns and tunes are bought on their tile.
            buy =
                BuyButton(&list.panel->Owner(), "Buy", kind.type, {0.5f, 0.f}, {0, 4}, {TILE - 6, 36}, 17.f);
            (kind.type == eBuyType::KLAKSON && kind.list == &garage.klaksonList ? garage.klaksonBuyGO
                                                                                : garage.bimbaroBuyGO) =
                &buy->Owner();
        }
        // The member pointer from the table makes each button call its own purchase method on the
        // garage.
        buy->onClick.AddSceneListener(&garage, kind.purchase);
        // The position in accList is the id a tab passes to ToggleAccList, so each page must be
        // added exactly once and in table order.
        lobby.accList.emplace_back(list.page);
        if (kind.list == &garage.liveryList)
            garage.unlockedBus = HudKit::Label(
                &list.panel->Owner(), "Unlocked", {1.f, 1.f}, {-24, -4}, {200, 30}, "",
                {.fontSize = 20.f, .color = HudKit::TEXT_DIM, .align = engine::eTextAnchor::MiddleRight});
        if (kind.list == &garage.bimbaroList) {
            garage.unlockedBimbaro = HudKit::Label(
                &list.panel->Owner(), "Unlocked", {1.f, 1.f}, {-24, -4}, {200, 30}, "",
                {.fontSize = 20.f, .color = HudKit::TEXT_DIM, .align = engine::eTextAnchor::MiddleRight});
            garage.bimbaroIndex1 = SlotMarker(&list.panel->Owner(), "Slot 1", "1");
            garage.bimbaroIndex2 = SlotMarker(&list.panel->Owner(), "Slot 2", "2");
            // The offer to put a tapped tune on one of the two Bimbaro buttons.
            engine::UiImage* offer =
                HudKit::Decor(&list.panel->Owner(), "Set slot", {0.5f, 0.f}, {0, 4}, {TILE - 6, 40},
                              ePanel::Pill, Color(0.05f, 0.06f, 0.08f, 0.9f));
            // The plate is 98 wide: two buttons of 44, each 3 in from its edge, leave a gap of 4
            // in the middle.
            for (int slot = 1; slot <= 2; ++slot) {
                engine::Button* set = engine::UiBuilder::AddButton(
                    &offer->Owner(), "Slot " + std::to_string(slot), {slot == 1 ? 0.f : 1.f, 0.5f},
                    {slot == 1 ? 3.f : -3.f, 0}, {44, 34}, std::to_string(slot), HudKit::ACCENT,
                    Art().Panel(ePanel::Button));
                // The slot is copied, so the buttons pass 1 and 2; capturing the loop variable by
                // reference would leave it dangling.
                set->onClick.AddSceneListener([&garage, slot] { garage.SetBimbaro(slot); });
            }
            // Lets the plate itself take a tap that lands beside its two buttons.
            offer->raycastTarget = true;
            offer->Owner().SetActive(false);
            garage.bimbaroSetGO = &offer->Owner();
            LobbyUi::Say(lobby, &list.panel->Owner(), "Hint", {1.f, 0.5f}, {-20, -10}, {250, 80},
                         "Tap a tune to hear it,\nthen 1 or 2 to put it\non that Bimbaro button.",
                         "Ketuk nada untuk\nmendengar, lalu 1 atau 2\nuntuk tombol Bimbaro.",
                         {.fontSize = 17.f, .color = HudKit::TEXT_DIM, .wrap = true});
        }
    }

    // The bodies: the high-deck, with its upgrade, and the double-decker.
    ListPage body = MakeList(lobby, root, "Body", "BUS BODY", "BODI BUS");
    // The two body buttons are fixed children of the panel; this page's scroll list is not used.
    SceneObject* panel = &body.panel->Owner();
    // One frame shared by both body buttons, each of which points its OutlineElement at it.
    engine::UiImage* frame = Frame(panel, "Outline", {292, 92});
    // Makes one body button and returns it with its outline element, so the caller can bind the
    // click and store the element. At x = 24 and 320 the buttons end at 304 and 600, just before
    // the texts at 620.
    auto bodyButton = [&](const std::string& name, float x, const std::string& english,
                          const std::string& indonesian) {
        engine::Button* button = engine::UiBuilder::AddButton(panel, name, {0.f, 0.f}, {x, 18}, {280, 80},
                                                              "x", tileFace, Art().Panel(ePanel::Button));
        engine::TextLabel* label = LobbyUi::LabelOf(button);
        label->color = Color::FromBytes(30, 36, 48);
        label->bold = true;
        label->fontSize = 22.f;
        LobbyUi::Translate(lobby, label, english, indonesian);
        auto* outline = button->Owner().AddComponent<OutlineElement>();
        outline->outline = &frame->Owner();
        return std::pair{button, outline};
    };
    auto [shd, shdOutline] = bodyButton("SHD", 24, "High deck (SHD)", "High deck (SHD)");
    auto [sdd, sddOutline] = bodyButton("SDD", 320, "Double decker (SDD)", "Double decker (SDD)");
    garage.shdButton = shdOutline;
    garage.sddButton = sddOutline;
    // Lambdas are used here because the click carries no argument and SetSDD needs to know which
    // body was picked.
    shd->onClick.AddSceneListener([&garage] { garage.SetSDD(false); });
    sdd->onClick.AddSceneListener([&garage] { garage.SetSDD(true); });
    garage.sddLockedGO = &HudKit::Icon(&sdd->Owner(), "Lock", eIcon::Lock, {1, 1}, {-4, -4}, 30.f)->Owner();
    const LabelStyle info{
        .fontSize = 18.f, .color = HudKit::TEXT_DIM, .align = engine::eTextAnchor::MiddleLeft, .wrap = true};
    // The three info texts share one position, and so do the two seat counts below. None is hidden
    // here; the garage gets each as its own object, so they can be switched separately.
    garage.shdInfo = &LobbyUi::Say(lobby, panel, "SHD info", {0.f, 1.f}, {620, -30}, {300, 60},
                                   "The high-deck coach: room for every passenger of a trip.",
                                   "Bus high deck: muat semua penumpang perjalanan.", info)
                          ->Owner();
    garage.shdBInfo = &LobbyUi::Say(lobby, panel, "SHD upgraded info", {0.f, 1.f}, {620, -30}, {300, 60},
                                    "Upgraded high-deck: roof pod and finer trim.",
                                    "High deck ditingkatkan: atap dan trim lebih baik.", info)
                           ->Owner();
    garage.sddInfo = &LobbyUi::Say(lobby, panel, "SDD info", {0.f, 1.f}, {620, -30}, {300, 60},
                                   "The double-decker: two decks, more seats, more fares.",
                                   "Bus tingkat: dua lantai, lebih banyak kursi.", info)
                          ->Owner();
    // The seats each body carries passengers in (the double-decker keeps a few for the crew).
    const std::string shdSeats = std::to_string(BusBody::HighDeck().shape.SeatPositions().size());
    // The subtraction is unsigned, so the double-decker must have at least LIMIT_SDD seat
    // positions or the count would wrap to a huge number. With 60 positions and a limit of 4, say,
    // the label would read 56.
    const std::string sddSeats = std::to_string(BusBody::DoubleDecker().shape.SeatPositions().size() -
                                                static_cast<std::size_t>(IntereriorChair::LIMIT_SDD));
    garage.shdTicket = &LobbyUi::Say(lobby, panel, "SHD ticket", {0.f, 0.f}, {620, 14}, {300, 40},
                                     "Seats: " + shdSeats, "Kursi: " + shdSeats, info)
                            ->Owner();
    garage.sddTicket = &LobbyUi::Say(lobby, panel, "SDD ticket", {0.f, 0.f}, {620, 14}, {300, 40},
                                     "Seats: " + sddSeats, "Kursi: " + sddSeats, info)
                            ->Owner();
    // Shares its place with the "Buy SDD" button below; BuyButton leaves both hidden, so only one
    // of them should be shown at a time.
    engine::Button* upgrade =
        BuyButton(panel, "Upgrade SHD", eBuyType::SHD, {1.f, 0.5f}, {-20, -6}, {250, 76}, 26.f);
    upgrade->onClick.AddSceneListener(&garage, &LobbyBusManager::UpgradeSHD);
    garage.buttonSHDUpgrade = &upgrade->Owner();
    engine::Button* buySdd =
        BuyButton(panel, "Buy SDD", eBuyType::SDD, {1.f, 0.5f}, {-20, -6}, {250, 76}, 26.f);
    buySdd->onClick.AddSceneListener(&garage, &LobbyBusManager::BuySDD);
    garage.sddBuyGO = &buySdd->Owner();
    // Added after the seven kinds, which gives the body page index 7, the index of the last tab.
    lobby.accList.emplace_back(body.page);

    // The tabs: one per list, the last the bodies.
    const std::array<std::array<const char*, 2>, 8> tabs{{{"Livery", "Livery"},
                                                          {"Rims", "Velg"},
                                                          {"Horn", "Klakson"},
                                                          {"Bimbaro", "Bimbaro"},
                                                          {"Front", "Depan"},
                                                          {"Rear", "Belakang"},
                                                          {"Strobe", "Strobo"},
                                                          {"Body", "Bodi"}}};
    // A single group on the root keeps one tab selected at a time.
    auto* group = root.AddComponent<engine::ToggleGroup>();
    const float width = 140.f, gap = 6.f;
    // Centres the row: 8 * 140 + 7 * 6 = 1162 wide, so the first tab's middle is at -581 + 70 =
    // -511 and the last one's at -511 + 7 * 146 = 511. The sum follows the number of tabs, but the
    // row has to stay within the screen.
    const float start = -(tabs.size() * width + (tabs.size() - 1) * gap) * 0.5f + width * 0.5f;
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        // The English text is both the label and part of the object name, as in "Tab Livery";
        // Translate then ties the label to its pair of texts.
        engine::Toggle* tab = HudKit::Choice(&root, std::string("Tab ") + tabs[i][0], {0.5f, 0.f},
                                             {start + static_cast<float>(i) * (width + gap), 24}, {width, 58},
                                             tabs[i][0], group);
        LobbyUi::Translate(lobby, LobbyUi::LabelOf(tab), tabs[i][0], tabs[i][1]);
        const int id = static_cast<int>(i);
        // Changing tabs also notifies the tab that goes off; returning early for it keeps the
        // resets to one run per change. They run before the new page opens.
        tab->onValueChanged.AddSceneListener([&lobby, &garage, id](bool on) {
            if (!on) return;
            // What was only previewed goes back to what is stored.
            garage.ResetLivery();
            garage.ResetAccesories();
            garage.ResetSDD();
            lobby.ToggleAccList(id);
        });
        // Marks the first tab without calling its listener, so building the lobby triggers no
        // resets and no page switch.
        if (i == 0) tab->SetIsOnWithoutNotify(true);
    }
    // As the first tab's listener did not run, its page is opened by hand and recorded as the
    // active one. This takes the livery page to be the front of accList, so the list must be empty
    // when Build starts.
    lobby.accList.front()->SetActive(true);
    lobby.activatedAccList = lobby.accList.front();
}

} // namespace content
