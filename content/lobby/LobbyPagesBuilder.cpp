/*
 * Builds the lobby's widgets, stores in LobbyManager those it has to reach later, and wires the
 * buttons and toggles to its methods. Build lays out the fixed controls first and then calls one
 * function for each page. The menu buttons know a page only by number, which is its place in
 * rightMenusScreen or bottomMenusScreen, so the order in which pages are appended is part of the
 * wiring. Many handlers hold the lobby by reference, so it has to be alive whenever one of them
 * fires.
 */
#include "content/lobby/LobbyPagesBuilder.h"

#include "content/lobby/LobbyScene.h"
#include "content/lobby/LobbyUi.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiImage.h"
#include "game/Essentials/BusSimFreeGift.h"
#include "game/Manager/LobbyManager.h"
#include "game/Manager/MoneyManager.h"
#include "game/Widgets/ScalePingPong.h"

#include <array>
#include <string>
#include <vector>

namespace content {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;

// Captions are set from the left and values from the right, so a row lines up at both of its ends
// whatever the length of the texts.
const LabelStyle CAPTION{
    .fontSize = 22.f, .color = HudKit::TEXT_DIM, .align = engine::eTextAnchor::MiddleLeft};
const LabelStyle VALUE{.fontSize = 26.f, .bold = true, .align = engine::eTextAnchor::MiddleRight};

// Sits in the panel's top right corner, 10 units in from both edges. DeactivateMenu is not told
// which page to close, so the same handler serves each page that has this button.
engine::Button* CloseButton(SceneObject* panel, LobbyManager& lobby) {
    engine::Button* close = HudKit::IconButton<engine::Button>(panel, "Close", {1.f, 1.f}, {-10, -10},
                                                               {56, 56}, eIcon::Close, "", HudKit::PLAIN);
    close->onClick.AddSceneListener(&lobby, &LobbyManager::DeactivateMenu);
    return close;
}

// One row of a segmented choice, with its caption.
std::vector<engine::Ref<engine::Toggle>> ChoiceRow(LobbyManager& lobby, SceneObject* panel,
                                                   const std::string& name, float y,
                                                   const std::array<std::string, 2>& caption,
                                                   const std::vector<std::array<std::string, 2>>& choices) {
    LobbyUi::Say(lobby, panel, name + " caption", {0.f, 1.f}, {40, y}, {220, 50}, caption[0], caption[1],
                 CAPTION);
    // The row starts at x 270, just past the caption, which runs from 40 to 260. The group sits on
    // the row's own object, so each call makes a separate choice and the rows don't switch one
    // another off.
    SceneObject* row = &engine::UiBuilder::AddRect(panel, name, {0.f, 1.f}, {270, y}, {600, 50})->Owner();
    auto* group = row->AddComponent<engine::ToggleGroup>();
    std::vector<engine::Ref<engine::Toggle>> toggles;
    // The choices share the 600 units evenly, and each toggle is 6 narrower than its share to
    // leave a gap: three choices stand 200 apart and are 194 wide, two stand 300 apart and are 294
    // wide.
    const float width = 600.f / static_cast<float>(choices.size());
    for (std::size_t i = 0; i < choices.size(); ++i) {
        engine::Toggle* toggle =
            HudKit::Choice(row, choices[i][0], {0.f, 0.5f}, {static_cast<float>(i) * width, 0},
                           {width - 6.f, 48}, choices[i][0], group);
        // The toggle's object keeps its English name in both languages; only the label gets the
        // pair of texts.
        LobbyUi::Translate(lobby, LobbyUi::LabelOf(toggle), choices[i][0], choices[i][1]);
        toggles.emplace_back(toggle);
    }
    // Kept in the order of the choices, because the caller uses a toggle's index as the value of
    // the setting.
    return toggles;
}

// Page 0 of the right-hand menu. Its rows step down by 60, from the name at -140 to the pedals at
// -380, with the three switches below at -446; a row put in between means moving those under it.
void Settings(SceneObject& root, LobbyManager& lobby) {
    engine::UiImage* panel =
        LobbyUi::Page(lobby, &root, "Settings", {920, 640}, eIcon::Settings, "SETTINGS", "PENGATURAN");
    SceneObject* p = &panel->Owner();
    CloseButton(p, lobby);
    LobbyUi::Say(lobby, p, "Name caption", {0.f, 1.f}, {40, -140}, {220, 50}, "Driver's name", "Nama sopir",
                 CAPTION);
    engine::TextInput* name =
        engine::UiBuilder::AddTextInput(p, "Name", {0.f, 1.f}, {270, -140}, {420, 50}, "- Driver Name -");
    name->characterLimit = 24;
    // The name is saved when editing ends, not while the player is still typing.
    name->onEndEdit.AddSceneListener([&lobby](const std::string& text) { lobby.SavePlayerName(text); });
    lobby.playerName = name;

    // The order is the meaning: Low, Medium and High reach the lobby as 0, 1 and 2, and the
    // steering choices below are numbered in the same way. Reordering the texts would change what
    // each one sets.
    lobby.highGraphicToggle = ChoiceRow(lobby, p, "Graphics", -200, {"Graphics", "Grafis"},
                                        {{"Low", "Rendah"}, {"Medium", "Sedang"}, {"High", "Tinggi"}});
    lobby.steerToggle = ChoiceRow(lobby, p, "Steering", -260, {"Steering", "Kemudi"},
                                  {{"Buttons", "Tombol"}, {"Wheel", "Setir"}, {"Tilt", "Miringkan"}});
    lobby.languageToggle = ChoiceRow(lobby, p, "Language", -320, {"Language", "Bahasa"},
                                     {{"English", "English"}, {"Indonesia", "Indonesia"}});
    // Only the first toggle of this pair gets a listener further down. With two choices in a
    // group, it changes whichever of them is picked, and its on or off tells the side.
    lobby.positionToggle =
        ChoiceRow(lobby, p, "Pedals", -380, {"Pedals", "Pedal"}, {{"Right", "Kanan"}, {"Left", "Kiri"}});
    // Graphics and steering both have three choices, so one loop wires both. A fourth choice would
    // need the bound raised too, or picking it would do nothing. The index is captured by value,
    // so each handler keeps its own.
    for (int i = 0; i < 3; ++i) {
        lobby.highGraphicToggle[static_cast<std::size_t>(i)]->onValueChanged.AddSceneListener(
            [&lobby, i](bool on) {
                // Changing the choice turns one toggle off and another on, and both changes can
                // arrive here. Only the one switched on may set the value: going from Low to High
                // ends in SetHighQuality(2), with no call for Low.
                if (on) lobby.SetHighQuality(i);
            });
        lobby.steerToggle[static_cast<std::size_t>(i)]->onValueChanged.AddSceneListener([&lobby, i](bool on) {
            if (on) lobby.SelectSteerMethod(i);
        });
    }
    // The language row has two choices, hence a loop of its own: English sends 0 and Indonesia 1.
    for (int i = 0; i < 2; ++i)
        lobby.languageToggle[static_cast<std::size_t>(i)]->onValueChanged.AddSceneListener(
            [&lobby, i](bool on) {
                if (on) lobby.SetLanguage(i);
            });
    // The first of the pair is the pedals at the right: the controls reversed.
    lobby.positionToggle[0]->onValueChanged.AddSceneListener(&lobby, &LobbyManager::ToggleLeftRight);

    const std::array<std::array<std::string, 2>, 3> switches{
        {{"Sound off", "Suara mati"}, {"Side mirror", "Spion"}, {"Reminders", "Pengingat"}}};
    std::array<engine::Toggle*, 3> made{};
    for (std::size_t i = 0; i < switches.size(); ++i) {
        // The switches start at x 40, 320 and 600. Each is 260 wide, which leaves 20 between them
        // and ends the last at 860, inside the panel's 920.
        made[i] = HudKit::Switch(p, switches[i][0], {0.f, 1.f}, {40.f + 280.f * static_cast<float>(i), -446},
                                 {260, 50}, switches[i][0]);
        LobbyUi::Translate(lobby, LobbyUi::LabelOf(made[i]), switches[i][0], switches[i][1]);
    }
    // Handed out by position, so these three lines and the listeners below must follow the order
    // of the names above.
    lobby.muteSound = made[0];
    lobby.spionToggle = made[1];
    lobby.notifToggle = made[2];
    // Unlike the choice rows, the switches report both on and off, as either state is a value to
    // keep. For the first one, on means muted.
    made[0]->onValueChanged.AddSceneListener(&lobby, &LobbyManager::SetMute);
    made[1]->onValueChanged.AddSceneListener(&lobby, &LobbyManager::SetSpion);
    made[2]->onValueChanged.AddSceneListener(&lobby, &LobbyManager::SetNotification);

    // Where the services put their buttons (the cloud copy of the garage).
    HudKit::ButtonRow(p, LobbyPagesBuilder::SERVICE_ROW, {0, 70}, 76);
    engine::Button* achievements = HudKit::TextButton(p, "Achievements", {0.f, 0.f}, {40, 24}, {300, 64},
                                                      eIcon::Check, "ACHIEVEMENTS", HudKit::PLAIN);
    LobbyUi::Translate(lobby, LobbyUi::LabelOf(achievements), "ACHIEVEMENTS", "PENCAPAIAN");
    achievements->onClick.AddSceneListener(&lobby, &LobbyManager::ShowAchievement);
    engine::Button* leaderboard = HudKit::TextButton(p, "Leaderboard", {1.f, 0.f}, {-40, 24}, {300, 64},
                                                     eIcon::Passenger, "LEADERBOARD", HudKit::PLAIN);
    LobbyUi::Translate(lobby, LobbyUi::LabelOf(leaderboard), "LEADERBOARD", "PAPAN SKOR");
    leaderboard->onClick.AddSceneListener(&lobby, &LobbyManager::ShowLeaderboard);
    // This has to be the first page appended, since the settings button asks for page 0.
    lobby.rightMenusScreen.emplace_back(LobbyUi::PageObject(panel));
}

void Statistics(SceneObject& root, LobbyManager& lobby) {
    engine::UiImage* panel =
        LobbyUi::Page(lobby, &root, "Statistics", {700, 440}, eIcon::Passenger, "STATISTICS", "STATISTIK");
    SceneObject* p = &panel->Owner();
    CloseButton(p, lobby);
    // A row holds the address of the lobby's field along with its two captions, so one loop can
    // lay out the row and fill the field. The four labels show 0 until the lobby writes to them.
    struct Row {
        const char* english;
        const char* indonesian;
        engine::Ref<engine::TextLabel>* value;
    };
    const std::array<Row, 4> rows{{{"Distance driven", "Jarak tempuh", &lobby.statisticDistance},
                                   {"Income", "Pendapatan", &lobby.statisticIncome},
                                   {"Passengers carried", "Penumpang diantar", &lobby.statisticPassenger},
                                   {"Time at the wheel", "Waktu mengemudi", &lobby.statisticPlaytime}}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows stand 70 apart, at -140, -210, -280 and -350. The last is 50 high and so ends at
        // -400, inside the panel's 440; a fifth row would need a taller panel.
        const float y = -140.f - 70.f * static_cast<float>(i);
        LobbyUi::Say(lobby, p, std::string(rows[i].english), {0.f, 1.f}, {50, y}, {360, 50}, rows[i].english,
                     rows[i].indonesian, CAPTION);
        *rows[i].value = HudKit::Label(p, std::string(rows[i].english) + " value", {1.f, 1.f}, {-50, y},
                                       {260, 50}, "0", VALUE);
    }
    // The second page appended, so number 1 in the right-hand menu.
    lobby.rightMenusScreen.emplace_back(LobbyUi::PageObject(panel));
}

void Store(SceneObject& root, LobbyManager& lobby) {
    engine::UiImage* panel =
        LobbyUi::Page(lobby, &root, "Store", {1000, 460}, eIcon::Cart, "COIN STORE", "TOKO KOIN");
    SceneObject* p = &panel->Owner();
    CloseButton(p, lobby);
    LobbyUi::Say(lobby, p, "Hint", {0.5f, 1.f}, {0, -136}, {860, 40}, "Coins for the garage, in packs:",
                 "Koin untuk garasi, dalam paket:", {.fontSize = 22.f, .color = HudKit::TEXT_DIM});
    SceneObject* row = HudKit::ButtonRow(p, LobbyPagesBuilder::PACK_ROW, {0, 190}, 96);
    // The loop's number picks the amount shown and is also what BuyCoinPack receives, so the label
    // and the purchase agree as long as both go by the order of IAPValue. That table needs at
    // least PACK_COUNT entries.
    for (int i = 0; i < MoneyManager::PACK_COUNT; ++i) {
        engine::Button* pack = HudKit::IconButton<engine::Button>(
            row, "Pack " + std::to_string(i), {0.5f, 0.5f}, {0, 0}, {210, 110}, eIcon::Coin,
            "+" + engine::NumberFormat::Format(MoneyManager::IAPValue[static_cast<std::size_t>(i)], "N0"),
            HudKit::GO);
        pack->onClick.AddSceneListener([&lobby, i] { lobby.BuyCoinPack(i); });
    }
    engine::TextLabel* unavailable = LobbyUi::Say(
        lobby, p, "Not available", {0.5f, 0.f}, {0, 40}, {860, 60},
        "Coin packs are not available on this device yet.", "Paket koin belum tersedia di perangkat ini.",
        {.fontSize = 24.f, .color = Color::FromBytes(255, 120, 110), .bold = true});
    // Built hidden. The lobby gets the label's object rather than the label, as it has to show or
    // hide it and not change its text.
    unavailable->Owner().SetActive(false);
    lobby.storeUnavailable = &unavailable->Owner();
    // The third page appended, so number 2, which the cart button asks for.
    lobby.rightMenusScreen.emplace_back(LobbyUi::PageObject(panel));
}

void CityPage(SceneObject& root, LobbyManager& lobby) {
    engine::UiImage* panel =
        LobbyUi::Page(lobby, &root, "City", {700, 340}, eIcon::Home, "WHERE TO DRIVE", "MENGEMUDI DI MANA");
    SceneObject* p = &panel->Owner();
    CloseButton(p, lobby);
    SceneObject* row = HudKit::ButtonRow(p, "Cities", {0, 110}, 90);
    // There may be no current engine. The check in the loop is then skipped and every city gets a
    // button.
    engine::Engine* engine = engine::Engine::TryCurrent();
    for (const char* city : LobbyScene::CITIES) {
        // A city whose scene is not registered gets no button, so the player can't choose a place
        // that could not be loaded.
        if (engine && !engine->Scenes().IsRegistered(city)) continue;
        engine::Button* button =
            HudKit::TextButton(row, city, {0.5f, 0.5f}, {0, 0}, {280, 90}, eIcon::Home, city, HudKit::PLAIN);
        // The handler runs long after this loop has ended, so it keeps its own copy of the name.
        const std::string name = city;
        button->onClick.AddSceneListener([&lobby, name] {
            lobby.SelectCity(name);
            lobby.DeactivateMenu();
        });
    }
    // Goes into the bottom list, not the right-hand one, so it is page 0 there and leaves the
    // numbers of the other three pages alone.
    lobby.bottomMenusScreen.emplace_back(LobbyUi::PageObject(panel));
}

// This dialog is in neither page list and has no close button: the player answers it with one of
// its two buttons. The lobby reaches it through lastSessionScreen.
void LastSession(SceneObject& root, LobbyManager& lobby) {
    engine::UiImage* panel = HudKit::Dialog(&root, "Last drive", {720, 340}, eIcon::Play, "UNFINISHED DRIVE");
    SceneObject* p = &panel->Owner();
    LobbyUi::Say(lobby, p, "Message", {0.5f, 1.f}, {0, -140}, {640, 70},
                 "Your last drive was not finished. Carry on from the last checkpoint?",
                 "Perjalanan terakhir belum selesai. Lanjutkan dari checkpoint terakhir?",
                 {.fontSize = 22.f, .wrap = true});
    // Dialog returns the inner panel, while the object to show and hide is two levels above it. A
    // change in how HudKit nests a dialog would make this pick the wrong object.
    SceneObject* dialog = p->Parent()->Parent();
    SceneObject* row = HudKit::ButtonRow(p, "Buttons", {0, 60}, 76);
    engine::Button* carryOn = HudKit::TextButton(row, "Continue", {0.5f, 0.5f}, {0, 0}, {280, 76},
                                                 eIcon::Play, "CONTINUE", HudKit::GO);
    LobbyUi::Translate(lobby, LobbyUi::LabelOf(carryOn), "CONTINUE", "LANJUTKAN");
    engine::Button* fresh = HudKit::TextButton(row, "New drive", {0.5f, 0.5f}, {0, 0}, {280, 76},
                                               eIcon::Close, "NEW DRIVE", HudKit::PLAIN);
    LobbyUi::Translate(lobby, LobbyUi::LabelOf(fresh), "NEW DRIVE", "BARU");
    // Both handlers act on the saved drive first and hide the dialog after. They hold it by Ref
    // and test it, in case the dialog is gone by the time the lobby's call returns.
    engine::Ref<SceneObject> shown = dialog;
    carryOn->onClick.AddSceneListener([&lobby, shown] {
        lobby.ContinueLastSession();
        if (shown) shown->SetActive(false);
    });
    fresh->onClick.AddSceneListener([&lobby, shown] {
        lobby.DeleteLastSession();
        if (shown) shown->SetActive(false);
    });
    dialog->SetActive(false);
    lobby.lastSessionScreen = dialog;
}

// The gift's behaviour sits on the button's own object and is given the button, icon, countdown
// and amount label here. The redeem listener is added last, when all of those are set.
void FreeGiftButton(SceneObject& root) {
    engine::Button* button = HudKit::IconButton<engine::Button>(&root, "Free gift", {1.f, 1.f}, {-20, -20},
                                                                {96, 96}, eIcon::Gift, "", HudKit::ADVERT);
    SceneObject* b = &button->Owner();
    auto* gift = b->AddComponent<BusSimFreeGift>();
    gift->giftBtn = button;
    gift->giftAmount = LobbyScene::GIFT_AMOUNT;
    // The icon is looked up by its child name. If there is none, the button itself takes its
    // place, so freeGiftIcon is set either way and the animation has an object to sit on.
    SceneObject* icon = b->FindChild("Icon");
    gift->freeGiftIcon = icon ? icon : b;
    gift->anim = gift->freeGiftIcon->AddComponent<ScalePingPong>();
    engine::UiImage* timer = HudKit::Decor(b, "Timer", {0.5f, 0.f}, {0, -34}, {120, 34}, ePanel::Pill,
                                           Color(0.05f, 0.06f, 0.08f, 0.85f));
    gift->countDown = HudKit::Label(&timer->Owner(), "Count down", {0.5f, 0.5f}, {0, 0}, {120, 34}, "",
                                    {.fontSize = 20.f, .bold = true});
    gift->timerGO = &timer->Owner();
    // The amount hangs below the countdown: the pill is 34 high at -34 and so reaches down from
    // the button's edge, and this label, 44 high at -80, ends 2 under it.
    gift->value = HudKit::Label(b, "Amount", {0.5f, 0.f}, {0, -80}, {200, 44}, "",
                                {.fontSize = 32.f, .color = HudKit::ACCENT, .bold = true});
    gift->value->Owner().SetActive(false);
    button->onClick.AddSceneListener(gift, &BusSimFreeGift::RedeemGift);
}

} // namespace

// The menu buttons are wired before their pages exist. That works because a handler carries only a
// page number, which the lobby looks up when the button is pressed.
void LobbyPagesBuilder::Build(SceneObject& root, LobbyManager& lobby) {
    // The player and the coins, top left.
    engine::UiImage* namePill = HudKit::Decor(&root, "Player", {0.f, 1.f}, {20, -20}, {340, 54}, ePanel::Pill,
                                              Color(0.05f, 0.06f, 0.08f, 0.8f));
    HudKit::Icon(&namePill->Owner(), "Icon", eIcon::SteeringWheel, {0.f, 0.5f}, {8, 0}, 40.f);
    lobby.playerName2 =
        HudKit::Label(&namePill->Owner(), "Name", {0.f, 0.5f}, {56, 0}, {270, 48}, "",
                      {.fontSize = 24.f, .bold = true, .align = engine::eTextAnchor::MiddleLeft});
    engine::UiImage* coins = HudKit::Decor(&root, "Coins", {0.f, 1.f}, {20, -82}, {260, 54}, ePanel::Pill,
                                           Color(0.05f, 0.06f, 0.08f, 0.8f));
    HudKit::Icon(&coins->Owner(), "Icon", eIcon::Coin, {0.f, 0.5f}, {8, 0}, 40.f);
    engine::TextLabel* balance = HudKit::Label(
        &coins->Owner(), "Value", {0.f, 0.5f}, {56, 0}, {190, 48}, "",
        {.fontSize = 26.f, .color = HudKit::ACCENT, .bold = true, .align = engine::eTextAnchor::MiddleLeft});
    // The wallet is looked for on the lobby's own object, so it must have been added before this
    // runs. Without one the balance label stays empty and the rest of the screen is still built.
    if (MoneyManager* wallet = lobby.Owner().GetComponent<MoneyManager>()) wallet->moneyLabel2 = balance;

    // The menu, top right: the store, the statistics and the settings; the gift beside them.
    FreeGiftButton(root);
    // Each icon is paired with its page number: 2 the store, 1 the statistics, 0 the settings.
    // They are placed from right to left at -130, -226 and -322; the gift takes up -20 to -116,
    // which leaves 14 between it and the store.
    const std::array<std::pair<eIcon, int>, 3> menu{
        {{eIcon::Cart, 2}, {eIcon::Passenger, 1}, {eIcon::Settings, 0}}};
    for (std::size_t i = 0; i < menu.size(); ++i) {
        engine::Button* open = HudKit::IconButton<engine::Button>(
            &root, "Menu " + std::to_string(menu[i].second), {1.f, 1.f},
            {-130.f - 96.f * static_cast<float>(i), -24}, {84, 84}, menu[i].first, "", HudKit::PLAIN);
        // Copied out for the handler, because the menu array is local and gone by the time of a
        // click.
        const int page = menu[i].second;
        open->onClick.AddSceneListener([&lobby, page] { lobby.ToggleRightMenu(page); });
    }

    // The way out, at the right: where to, and go.
    engine::UiImage* where = HudKit::Decor(&root, "Location", {1.f, 0.5f}, {-20, 120}, {280, 54},
                                           ePanel::Pill, Color(0.05f, 0.06f, 0.08f, 0.8f));
    HudKit::Icon(&where->Owner(), "Icon", eIcon::Home, {0.f, 0.5f}, {8, 0}, 38.f);
    lobby.locationLabel =
        HudKit::Label(&where->Owner(), "City", {0.f, 0.5f}, {54, 0}, {210, 48}, "",
                      {.fontSize = 24.f, .bold = true, .align = engine::eTextAnchor::MiddleLeft});
    engine::Button* city = HudKit::TextButton(&root, "Choose city", {1.f, 0.5f}, {-20, 50}, {280, 64},
                                              eIcon::ArrowRight, "CHOOSE CITY", HudKit::PLAIN);
    LobbyUi::Translate(lobby, LobbyUi::LabelOf(city), "CHOOSE CITY", "PILIH KOTA");
    city->onClick.AddSceneListener([&lobby] { lobby.ToggleBottomMenu(0); });
    engine::Button* drive = HudKit::TextButton(&root, "Drive", {1.f, 0.5f}, {-20, -40}, {280, 96},
                                               eIcon::Play, "DRIVE", HudKit::GO);
    LobbyUi::Translate(lobby, LobbyUi::LabelOf(drive), "DRIVE", "JALAN");
    drive->onClick.AddSceneListener(&lobby, &LobbyManager::Play);

    // Settings, Statistics and Store must keep this order, as each appends itself to
    // rightMenusScreen and so becomes page 0, 1 or 2. Swapping two would make their buttons open
    // each other's pages. The numbers also count on both lists being empty at the start. CityPage
    // and LastSession use other fields and could run at any point here.
    CityPage(root, lobby);
    Settings(root, lobby);
    Statistics(root, lobby);
    Store(root, lobby);
    LastSession(root, lobby);
}

} // namespace content
