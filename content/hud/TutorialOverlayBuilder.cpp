/*
 * Creates the tutorial manager under the HUD and turns the LESSONS table into message panels that
 * its events open and close. Every panel is a child of one dimming overlay, so a message is seen
 * only while both are active. A lesson's shown event switches both on; its finished event, or an
 * OK button where it has none, switches both off.
 */
#include "content/hud/TutorialOverlayBuilder.h"

#include "content/ui/Bilingual.h"
#include "content/ui/HudKit.h"
#include "content/ui/IconAtlas.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/AnchoredRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiImage.h"
#include "engine/vehicle/BrakePedal.h"
#include "game/Tutorial/TutorialManager.h"

namespace content {

using engine::SceneObject;

namespace {

// One message and the manager's events that drive it, held as member pointers so that one loop can
// bind them all.
struct Lesson {
    const char* name;
    const char* english;
    const char* indonesian;
    engine::SceneEvent<> TutorialManager::*shown;
    engine::SceneEvent<> TutorialManager::*finished; // null: the player reads on with a button
};

// A new lesson needs just a row here. The rows with a finished event are those whose text asks for
// the brake.
const Lesson LESSONS[] = {
    {"Traffic light", "Red light ahead: stop before the white line and wait for green. Press the brake.",
     "Lampu merah di depan: berhenti sebelum garis putih dan tunggu hijau. Tekan rem.",
     &TutorialManager::OnTrafficLamp, &TutorialManager::OnTrafficLampFinish},
    {"Bus stop",
     "A bus stop ahead: slow down, pull in at the kerb and open the door for the passengers. Press the "
     "brake.",
     "Ada halte di depan: pelankan bus, menepi di trotoar dan buka pintu untuk penumpang. Tekan rem.",
     &TutorialManager::OnHalte, &TutorialManager::OnHalteFinish},
    {"Fuel", "Watch the fuel gauge: the bus burns fuel as it drives. Fill up before the tank runs dry.",
     "Perhatikan bensin: bus menghabiskan bensin selama berjalan. Isi sebelum tangki kosong.",
     &TutorialManager::OnBensin, nullptr},
    {"Fuel station", "A fuel station ahead: stop by the pump, switch the engine off and fill the tank.",
     "Ada SPBU di depan: berhenti di samping pompa, matikan mesin dan isi tangki.", &TutorialManager::OnSPBU,
     nullptr},
    {"Dead end", "A dead end: pull the gear lever to R and back out. Press the brake.",
     "Jalan buntu: tarik tuas gigi ke R lalu mundur. Tekan rem.", &TutorialManager::OnDeadEnd,
     &TutorialManager::OnDeadEndFinish},
};

} // namespace

// The brake and the gear lever are looked up by name, so they must already be under the HUD when
// this runs; a control that isn't found leaves its field unset.
void TutorialOverlayBuilder::Build(SceneObject& hud) {
    auto* tutorial = SceneObject::Create("Tutorial manager", &hud)->AddComponent<TutorialManager>();
    if (SceneObject* brake = hud.FindChild("Brake"))
        tutorial->brakeBtn = brake->GetComponent<engine::BrakePedal>();
    if (SceneObject* lever = hud.FindChild("Gear/Gear lever"))
        tutorial->gearScroll = lever->GetComponent<engine::Scrollbar>();

    // Dims and covers every control but the ones a step lifts above it.
    engine::UiImage* overlay = engine::UiBuilder::AddImage(&hud, "Tutorial", {0.5f, 0.5f}, {0, 0},
                                                           {1280, 720}, {}, engine::Color(0, 0, 0, 0.55f));
    // Stretches over the parent, so the 1280 by 720 given above is only a starting size.
    overlay->GetRect()->Stretch();
    SceneObject* dim = &overlay->Owner();
    tutorial->tutGO = dim;
    engine::Ref<SceneObject> dimRef(dim);

    for (const Lesson& lesson : LESSONS) {
        engine::UiImage* panel = HudKit::Panel(dim, lesson.name, {0.5f, 1.f}, {0, -190}, {760, 150});
        // Panel returns the inner image; its parent is the whole message, which is what has to be
        // shown and hidden.
        SceneObject* shownPanel = panel->Owner().Parent();
        HudKit::Icon(&panel->Owner(), "Icon", eIcon::Bell, {0.f, 0.5f}, {56, 0}, 56.f, HudKit::ACCENT);
        // Without a finished event the text moves up by 22 to make room for the OK button below
        // it.
        Bilingual::Label(&panel->Owner(), "Text", {0.5f, 0.5f}, {40, lesson.finished ? 0.f : 22.f}, {620, 96},
                         lesson.english, lesson.indonesian, {.fontSize = 22.f, .wrap = true});
        shownPanel->SetActive(false);
        engine::Ref<SceneObject> panelRef(shownPanel);
        // The panel is switched as well as the overlay, or an old message would come back when the
        // next lesson shows the overlay. Listeners copy this lambda, so it stays usable after the
        // loop ends.
        auto show = [dimRef, panelRef](bool on) {
            if (panelRef) panelRef->SetActive(on);
            if (dimRef) dimRef->SetActive(on);
        };
        (tutorial->*lesson.shown).AddSceneListener([show] { show(true); });
        if (lesson.finished) {
            (tutorial->*lesson.finished).AddSceneListener([show] { show(false); });
            continue;
        }
        engine::Button* ok = HudKit::TextButton(&panel->Owner(), "OK", {0.5f, 0.f}, {40, 30}, {200, 52},
                                                eIcon::Check, "OK", HudKit::GO);
        ok->onClick.AddSceneListener([show] { show(false); });
    }
    // Hidden after the loop, so the drive starts with its controls uncovered.
    dim->SetActive(false);
}

} // namespace content
