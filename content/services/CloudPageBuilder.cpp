/*
 * Builds the cloud save page and wires it to a single CloudDataManager on the page's outer object.
 * The manager is handed its addresses, the garage sizes and the labels, columns and panels it
 * works with, while the buttons call its methods. The page, its notices and the try-again panel
 * all start switched off, and the close buttons only switch things off again, so the widgets and
 * the manager stay in place between visits. The caller gets the manager back.
 */
#include "content/services/CloudPageBuilder.h"

#include "content/ui/HudKit.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiImage.h"
#include "game/Essentials/CloudDataManager.h"
#include "game/Essentials/CloudSave.h"
#include "game/Essentials/DataUI.h"

#include <array>
#include <string>

namespace content {

using engine::Color;
using engine::SceneObject;
using engine::TextLabel;
using engine::Vector2;

namespace {

const Vector2 PAGE{1040, 640};
const Vector2 BUTTON{230, 64};
// The height of a row in a comparison column, used both for the step between rows and for the
// labels' own height.
constexpr float LINE = 34.f;

// One column of the comparison: a caption and a value per row.
DataUI* Column(SceneObject* page, const std::string& name, const std::string& title, float x) {
    engine::UiImage* box =
        HudKit::Decor(page, name, {0.5f, 1.f}, {x, -110}, {320, 330}, ePanel::Outline, Color(1, 1, 1, 0.25f));
    SceneObject* b = &box->Owner();
    auto* view = b->AddComponent<DataUI>();
    HudKit::Label(b, "Title", {0.5f, 1.f}, {0, -8}, {300, 36}, title, {.fontSize = 22.f, .bold = true});
    // The order here is tied to the assignments after the loop, where values are picked by index.
    // Moving or inserting a row means changing those too, or a figure ends up beside the wrong
    // caption.
    const std::array<const char*, 7> rows{"Coins",   "Liveries", "Horns and tunes", "Rims",
                                          "Bumpers", "Strobes",  "Double-decker"};
    std::array<TextLabel*, 7> values{};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows count down from the top of the box: the first is at -52 and the seventh at -52 - 34
        // * 6 = -256.
        const float y = -52.f - LINE * static_cast<float>(i);
        HudKit::Label(
            b, rows[i], {0.f, 1.f}, {16, y}, {170, LINE}, rows[i],
            {.fontSize = 18.f, .color = HudKit::TEXT_DIM, .align = engine::eTextAnchor::MiddleLeft});
        // The last row starts with the word OWNED, since the double-decker is a thing one has or
        // has not; the other six start with a dash until a value is put in.
        values[i] =
            HudKit::Label(b, std::string(rows[i]) + " value", {1.f, 1.f}, {-16, y}, {130, LINE},
                          i + 1 == rows.size() ? "OWNED" : "-",
                          {.fontSize = 19.f, .bold = true, .align = engine::eTextAnchor::MiddleRight});
    }
    // From here the manager's side reaches the labels through the view's fields, so the row order
    // no longer matters beyond this block.
    view->money = values[0];
    view->livery = values[1];
    view->klakson = values[2];
    view->velg = values[3];
    view->bumper = values[4];
    view->strobo = values[5];
    view->sdd = values[6];
    engine::UiImage* plus =
        HudKit::Decor(b, "SHD+", {0.5f, 0.f}, {0, 12}, {120, 34}, ePanel::Pill, HudKit::ACCENT);
    HudKit::Label(&plus->Owner(), "Text", {0.5f, 0.5f}, {0, 0}, {110, 30}, "SHD+",
                  {.fontSize = 18.f, .color = Color(0.1f, 0.1f, 0.1f), .bold = true});
    // The badge starts hidden, and the view keeps its whole object, so that the pill and its text
    // are shown or hidden together.
    plus->Owner().SetActive(false);
    view->shdPlus = &plus->Owner();
    return view;
}

// A window over the page with a message and a close button.
SceneObject* Notice(SceneObject* page, const std::string& name, const std::string& text, Vector2 size) {
    engine::UiImage* panel =
        HudKit::Panel(page, name, {0.5f, 0.5f}, {0, 0}, size, ePanel::Panel, HudKit::PANEL);
    // HudKit::Panel returns an inner image; its parent is the object that has to be switched to
    // show or hide the whole window.
    SceneObject* holder = panel->Owner().Parent();
    // The text takes the window's size less 40 across and 110 down, which keeps the button's space
    // free. A window of 560x240 gives it 520x130.
    HudKit::Label(&panel->Owner(), "Text", {0.5f, 1.f}, {0, -20}, {size.x - 40, size.y - 110}, text,
                  {.fontSize = 20.f, .wrap = true});
    engine::Button* close = HudKit::TextButton(&panel->Owner(), "Close", {0.5f, 0.f}, {0, 46}, BUTTON,
                                               eIcon::Close, "OK", HudKit::PLAIN);
    // The listener keeps a reference that it checks at each click, not a bare pointer, so a click
    // after the window is gone does nothing.
    engine::Ref<SceneObject> ref(holder);
    close->onClick.AddSceneListener([ref] {
        if (SceneObject* o = ref.Get()) o->SetActive(false);
    });
    // Hidden only after everything is in it, and returned so that the caller can show it when the
    // message is needed.
    holder->SetActive(false);
    return holder;
}

} // namespace

CloudDataManager* CloudPageBuilder::Build(SceneObject& parent, const GarageSizes& sizes) {
    engine::UiImage* panel = HudKit::Panel(&parent, "Cloud page", {0.5f, 0.5f}, {0, 0}, PAGE);
    // Two objects matter from here on: the root, which is switched on and off and carries the
    // manager, and the page inside it, which holds the widgets.
    SceneObject* root = panel->Owner().Parent();
    SceneObject* page = &panel->Owner();
    // Switched off before the manager is added, so the component joins an inactive object and its
    // fields are filled in while the page is out of sight.
    root->SetActive(false);
    auto* cloud = root->AddComponent<CloudDataManager>();
    // Read once per build, so all three addresses come from the same reading of the config.
    const CloudEndpoints endpoints = CloudEndpoints::FromConfig();
    cloud->uploadUrl = endpoints.uploadUrl;
    cloud->downloadUrl = endpoints.downloadUrl;
    cloud->testURL = endpoints.testUrl;
    cloud->garageSizes = sizes;

    HudKit::Icon(page, "Icon", eIcon::Gift, {0.f, 1.f}, {24, -20}, 56.f, HudKit::ACCENT);
    auto* close = HudKit::RoundControl<engine::Button>(page, "Close", {1.f, 0.f}, {-48, 48}, 60, eIcon::Close,
                                                       HudKit::PLAIN);
    // Closing hides the root and not just the page, and the manager's object goes inactive with
    // it.
    engine::Ref<SceneObject> shown(root);
    close->onClick.AddSceneListener([shown] {
        if (SceneObject* o = shown.Get()) o->SetActive(false);
    });
    HudKit::Label(page, "Title", {0.f, 1.f}, {92, -22}, {400, 52}, "CLOUD SAVE",
                  {.fontSize = 32.f, .bold = true, .align = engine::eTextAnchor::MiddleLeft});
    cloud->playerEmailLabel = HudKit::Label(page, "Email", {1.f, 1.f}, {-24, -18}, {480, 32}, "",
                                            {.fontSize = 20.f, .align = engine::eTextAnchor::MiddleRight});
    cloud->lastUpdateLabel = HudKit::Label(
        page, "Last update", {1.f, 1.f}, {-24, -50}, {480, 28}, "",
        {.fontSize = 17.f, .color = HudKit::TEXT_DIM, .align = engine::eTextAnchor::MiddleRight});

    // The controls go grey together while a retrieval runs.
    SceneObject* controls = &engine::UiBuilder::AddStretched(page, "Controls")->Owner();
    // The group sits on the Controls object, so it reaches whatever is built under that: both
    // columns, the buttons and the recovery code. The close button, the status line and the
    // notices hang on the page instead and are left out. A new control belongs under Controls if
    // it should go grey with the others.
    cloud->saveBtn = controls->AddComponent<engine::OpacityGroup>();
    // Slot 0 is this device and slot 1 the cloud. The titles are fixed here, so code that fills
    // the slots has to keep to that order.
    cloud->dataUI[0] = Column(controls, "This device", "THIS DEVICE", -340);
    cloud->dataUI[1] = Column(controls, "Cloud", "CLOUD", 0);
    engine::Button* upload = HudKit::TextButton(controls, "Upload", {0.5f, 1.f}, {340, -130}, BUTTON,
                                                eIcon::ArrowRight, "UPLOAD", HudKit::GO);
    engine::Button* restore = HudKit::TextButton(controls, "Restore", {0.5f, 1.f}, {340, -210}, BUTTON,
                                                 eIcon::ArrowLeft, "RESTORE", HudKit::ADVERT);
    engine::Button* compare = HudKit::TextButton(controls, "Compare", {0.5f, 1.f}, {340, -290}, BUTTON,
                                                 eIcon::Eye, "COMPARE", HudKit::PLAIN);
    upload->onClick.AddSceneListener(cloud, &CloudDataManager::Save);
    restore->onClick.AddSceneListener(cloud, &CloudDataManager::Load);
    // One click has two listeners, one for each side of the comparison, so both methods are
    // called. Taking either away would leave one of the two requests unmade.
    compare->onClick.AddSceneListener(cloud, &CloudDataManager::GetDetail);
    compare->onClick.AddSceneListener(cloud, &CloudDataManager::GetCloudDetail);

    // The recovery code: shown to write down, typed in on a new device.
    HudKit::Label(controls, "Code caption", {0.5f, 1.f}, {340, -356}, {300, 28}, "RECOVERY CODE",
                  {.fontSize = 17.f, .color = HudKit::TEXT_DIM});
    cloud->recoveryCodeLabel = HudKit::Label(controls, "Code", {0.5f, 1.f}, {340, -386}, {320, 32}, "",
                                             {.fontSize = 19.f, .color = HudKit::ACCENT, .bold = true});
    cloud->recoveryCodeInput = engine::UiBuilder::AddTextInput(
        controls, "Code input", {0.5f, 1.f}, {340, -432}, {320, 46}, "type a recovery code");
    engine::Button* useCode = HudKit::TextButton(controls, "Use code", {0.5f, 1.f}, {340, -496}, BUTTON,
                                                 eIcon::Check, "USE CODE", HudKit::PLAIN);
    // The listener needs two objects that it does not own, so it holds a checked reference to
    // each; if either is gone the click is ignored.
    engine::Ref<engine::TextInput> input(cloud->recoveryCodeInput.Get());
    engine::Ref<CloudDataManager> manager(cloud);
    // The text is read at the moment of the click, so the manager receives what is in the box
    // then. It is passed on as typed, an empty box included, so checking it is up to
    // EnterRecoveryCode.
    useCode->onClick.AddSceneListener([input, manager] {
        if (manager && input) manager->EnterRecoveryCode(input->Text());
    });
    cloud->statusLabel = HudKit::Label(page, "Status", {0.5f, 0.f}, {0, 24}, {980, 30}, "",
                                       {.fontSize = 19.f, .color = HudKit::TEXT_DIM});

    // The manager is given the label's object and not the label, as the message is fixed and only
    // needs showing and hiding.
    cloud->loading = &HudKit::Label(page, "Loading", {0.5f, 0.f}, {0, 60}, {400, 34}, "Please wait...",
                                    {.fontSize = 22.f, .color = HudKit::ACCENT, .bold = true})
                          ->Owner();
    cloud->loading->SetActive(false);
    // The notice, with the sign-in that gives the page its address.
    cloud->notLoggedIn =
        &engine::UiBuilder::AddRect(page, "Not signed in", {0.5f, 0.f}, {0, 56}, {900, 48})->Owner();
    HudKit::Label(
        cloud->notLoggedIn.Get(), "Text", {0.f, 0.5f}, {0, 0}, {680, 40},
        "Sign in to the game service to use the cloud.",
        {.fontSize = 20.f, .color = Color(1.f, 0.6f, 0.45f), .align = engine::eTextAnchor::MiddleRight});
    engine::Button* signIn = HudKit::TextButton(cloud->notLoggedIn.Get(), "Sign in", {1.f, 0.5f}, {0, 0},
                                                {190, 48}, eIcon::Passenger, "SIGN IN", HudKit::GO);
    signIn->onClick.AddSceneListener(cloud, &CloudDataManager::Login);
    // The row is switched off once its text and button are in place; both are its children, so
    // they come and go with it.
    cloud->notLoggedIn->SetActive(false);
    // A separate window over the page, besides the row above. Notice returns it already hidden, so
    // it needs no switching off here.
    cloud->notLoggedInPopup = Notice(
        page, "Not signed in popup",
        "Sign in to the game service first: your cloud save is kept under its e-mail address.", {560, 240});

    // The try-again panel, the label's parent, which the player taps to ask again.
    SceneObject* retry =
        &engine::UiBuilder::AddRect(page, "Try again", {0.5f, 0.5f}, {0, 0}, {620, 240})->Owner();
    HudKit::Panel(retry, "Back", {0.5f, 0.5f}, {0, 0}, {620, 240});
    // The button sits on the try-again object itself, and this image gives it a surface to be
    // tapped over the full 620x240. With an alpha of 0 it adds nothing to what the player sees,
    // which comes from the panel behind the text.
    engine::UiImage* target = retry->AddComponent<engine::UiImage>();
    target->color = Color(0, 0, 0, 0);
    engine::Button* tap = retry->AddComponent<engine::Button>();
    tap->onClick.AddSceneListener(cloud, &CloudDataManager::TryAgain);
    // The manager is given this label but not the panel, so the label has to stay a direct child
    // of the panel to be a way to it. A holder put in between would become the parent instead, and
    // switching that would leave the panel as it was.
    cloud->tryAgainLabel =
        HudKit::Label(retry, "Text", {0.5f, 0.5f}, {0, 0}, {580, 200}, "", {.fontSize = 21.f, .wrap = true});
    retry->SetActive(false);
    return cloud;
}

} // namespace content
