/*
 * Builds the lobby in a single step: the shared title screen, a row of cities, a row of languages,
 * and the drive and quit buttons. The saved city and language decide which segments start switched
 * on, and the listeners write the player's changes straight back to their managers. Nothing is
 * therefore left to collect when DRIVE is pressed; it only loads the loading scene.
 */
#include "content/scenes/HomePlaceholder.h"

#include "content/scenes/FlowScenes.h"
#include "content/scenes/TitleScreen.h"
#include "content/ui/Bilingual.h"
#include "content/ui/HudKit.h"
#include "content/ui/IconAtlas.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/Essentials/LocalizationManager.h"
#include "game/Essentials/Map.h"
#include "game/Essentials/SceneNavigation.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Widgets/UIButton.h"

#include <array>
#include <string>

namespace content {

using engine::SceneObject;
using engine::Vector2;

namespace {

// Segments are 200 wide and their centres 220 apart, which leaves a gap of 20 between neighbours.
const Vector2 SEGMENT{200, 52};
// Each name serves as the segment's label, as part of its object name and as the value saved for
// the start city. Renaming one means that a city saved under the old name matches no segment.
constexpr std::array<const char*, 2> CITIES = {"Bandung", "Jakarta"};

// Sets the starting state before the caller adds its listener, so building the lobby does not
// write the choice back through that listener.
engine::Toggle* Segment(SceneObject* root, engine::ToggleGroup* group, const std::string& name, float x,
                        float y, const std::string& label, bool on) {
    engine::Toggle* toggle = HudKit::Choice(root, name, {0.5f, 0.5f}, {x, y}, SEGMENT, label, group);
    toggle->SetIsOn(on);
    return toggle;
}

} // namespace

void HomePlaceholder::AddSteps(engine::SceneBuild& build) {
    build.Step([](engine::Scene&) {
        SceneObject* root = TitleScreen::Build("Lobby", 50, 190.f);
        // The lobby came in on top of the splash screen, which goes now.
        SceneObject::Create("Splash remover", root)->AddComponent<Map>()->loadingScene = FlowScenes::SPLASH;

        Bilingual::Label(root, "City caption", {0.5f, 0.5f}, {-330, 30}, {200, 40}, "CITY", "KOTA",
                         {.fontSize = 22.f, .color = HudKit::TEXT_DIM, .bold = true});
        SceneObject* cities = SceneObject::Create("Cities", root);
        auto* cityGroup = cities->AddComponent<engine::ToggleGroup>();
        // Read once for the whole row. A saved name that is not in CITIES passes false to both
        // segments.
        const std::string chosen = EasySaveManager::StartCity();
        for (std::size_t i = 0; i < CITIES.size(); ++i) {
            const std::string city = CITIES[i];
            // The index gives the place in the row: 0 lands at x = -110 and 1 at 110, the same
            // columns as the languages below. A third city would land at 330.
            engine::Toggle* toggle =
                Segment(root, cityGroup, "City " + city, -110.f + 220.f * static_cast<float>(i), 30.f, city,
                        city == chosen);
            // The city is copied into the listener, as the loop's string is gone after each pass.
            // Only a change to on is saved, so the segment being switched off cannot overwrite the
            // new choice.
            toggle->onValueChanged.AddSceneListener([city](bool on) {
                if (on) EasySaveManager::SetStartCity(city);
            });
        }

        Bilingual::Label(root, "Language caption", {0.5f, 0.5f}, {-330, -40}, {200, 40}, "LANGUAGE", "BAHASA",
                         {.fontSize = 22.f, .color = HudKit::TEXT_DIM, .bold = true});
        SceneObject* languages = SceneObject::Create("Languages", root);
        auto* languageGroup = languages->AddComponent<engine::ToggleGroup>();
        const int language = LocalizationManager::Localization();
        engine::Toggle* english = Segment(root, languageGroup, "English", -110.f, -40.f, "ENGLISH",
                                          language == LocalizationManager::ENGLISH);
        engine::Toggle* indonesian = Segment(root, languageGroup, "Indonesian", 110.f, -40.f, "INDONESIA",
                                             language == LocalizationManager::INDONESIAN);
        // Unlike the cities, the flag is passed on as it comes, so SetEnglish and SetBahasa have
        // to cope with false as well as true.
        english->onValueChanged.AddSceneListener([](bool on) { LocalizationManager::SetEnglish(on); });
        indonesian->onValueChanged.AddSceneListener([](bool on) { LocalizationManager::SetBahasa(on); });

        engine::Button* drive = HudKit::TextButton(root, "Drive", {0.5f, 0.5f}, {110, -150}, {300, 84},
                                                   eIcon::Play, "DRIVE", HudKit::GO);
        Bilingual::Caption(drive->Owner(), "DRIVE", "JALAN");
        drive->Owner().AddComponent<UIButton>();
        // The city does not travel with this call; the toggles have stored it already.
        drive->onClick.AddSceneListener([] { SceneNavigation::LoadScene(FlowScenes::LOADING); });
        engine::Button* quit = HudKit::TextButton(root, "Quit", {0.5f, 0.5f}, {-200, -150}, {220, 84},
                                                  eIcon::Close, "QUIT", HudKit::PLAIN);
        Bilingual::Caption(quit->Owner(), "QUIT", "KELUAR");
        quit->onClick.AddSceneListener([] { SceneNavigation::Quit(); });
    });
}

} // namespace content
