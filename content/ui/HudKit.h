#pragma once
// The pieces every screen of the game is built from, in the game's look:
// panels on soft shadows, buttons with an icon and a label, round
// controls, pedals, dials, gauges, labels and decorations, drawn from the
// icon atlas. Scene builders use them for the driving HUD, its dialogs,
// the lobby and the garage; the demos use them too.
//
// Everything is placed as the engine's UiBuilder places it: anchored at
// `anchor` of its parent with its pivot there too, at `position` (canvas
// units from the anchor), `size` big. Decorations, icons and labels take no
// touches, so a finger on them reaches the control or the empty screen
// beneath; controls take them. A control is one object holding all it
// draws (its shadow too), so hiding or moving it takes everything along.
// What comes back can be restyled freely.

#include "content/ui/IconAtlas.h"
#include "content/ui/LabelStyle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Selectable.h"
#include "engine/vehicle/DashboardButton.h"

#include <string>
#include <type_traits>

namespace engine {
class AnchoredRect;
class Button;
class Toggle;
class ToggleGroup;
class Graphic;
class Sprite;
class TextLabel;
class UiImage;
class VehicleController;
} // namespace engine

namespace content {

class HudKit {
public:
    // The HUD's own colours.
    static const engine::Color PANEL;    // the tint of panels and plates
    static const engine::Color ACCENT;   // amber: needles, the gear, what is chosen
    static const engine::Color TEXT_DIM; // secondary text and marks

    // A picture for looks only.
    static engine::UiImage* Decor(engine::SceneObject* parent, const std::string& name,
                                  const engine::Vector2& anchor, const engine::Vector2& position,
                                  const engine::Vector2& size, const engine::Sprite& sprite,
                                  const engine::Color& color = engine::Color::White());
    // One of the atlas's nine-slice panels (a plate, a pill, a frame, a shadow) for looks only.
    static engine::UiImage* Decor(engine::SceneObject* parent, const std::string& name,
                                  const engine::Vector2& anchor, const engine::Vector2& position,
                                  const engine::Vector2& size, ePanel panel,
                                  const engine::Color& color = engine::Color::White());
    // An icon of the atlas in a square of `size`, kept to its proportions.
    static engine::UiImage* Icon(engine::SceneObject* parent, const std::string& name, eIcon icon,
                                 const engine::Vector2& anchor, const engine::Vector2& position, float size,
                                 const engine::Color& color = engine::Color::White());
    static engine::TextLabel* Label(engine::SceneObject* parent, const std::string& name,
                                    const engine::Vector2& anchor, const engine::Vector2& position,
                                    const engine::Vector2& size, const std::string& text,
                                    const LabelStyle& style = {});
    // A panel on its soft shadow. Returns the panel, the parent of what goes
    // on it; the panel's own parent (named `name`) holds both, so showing or
    // hiding that takes the shadow along.
    static engine::UiImage* Panel(engine::SceneObject* parent, const std::string& name,
                                  const engine::Vector2& anchor, const engine::Vector2& position,
                                  const engine::Vector2& size, ePanel kind = ePanel::Panel,
                                  const engine::Color& color = PANEL);
    // A horizontal gauge on a dark rounded track. Returns the fill: its fill
    // amount is the reading.
    static engine::UiImage* Gauge(engine::SceneObject* parent, const std::string& name,
                                  const engine::Vector2& anchor, const engine::Vector2& position,
                                  const engine::Vector2& size, const engine::Color& fill);

    // A window over the drive: a dimmed backdrop over the whole screen that
    // keeps fingers off the controls beneath, a panel of `size` in the
    // middle with an icon and a title along its top. Returns the panel;
    // the backdrop (named `name`, its parent) is what shows and hides it.
    static engine::UiImage* Dialog(engine::SceneObject* parent, const std::string& name,
                                   const engine::Vector2& size, eIcon icon, const std::string& title,
                                   const engine::Color& iconColor = ACCENT);
    // A row, centred at `position` from the bottom middle of `parent`, that
    // lays its shown children side by side and stays centred on them: a
    // dialog's buttons, one of which may be hidden.
    static engine::SceneObject* ButtonRow(engine::SceneObject* parent, const std::string& name,
                                          const engine::Vector2& position, float height);
    // A wide button with a label and an icon before it, tinted `face`.
    static engine::Button* TextButton(engine::SceneObject* parent, const std::string& name,
                                      const engine::Vector2& anchor, const engine::Vector2& position,
                                      const engine::Vector2& size, eIcon icon, const std::string& label,
                                      const engine::Color& face);
    // One segment of a segmented switch (quality low / medium / high): dark
    // while off, amber while on. `group` makes the segments exclusive.
    static engine::Toggle* Choice(engine::SceneObject* parent, const std::string& name,
                                  const engine::Vector2& anchor, const engine::Vector2& position,
                                  const engine::Vector2& size, const std::string& label,
                                  engine::ToggleGroup* group);
    // An on/off switch: a box with a check and its caption to the right.
    static engine::Toggle* Switch(engine::SceneObject* parent, const std::string& name,
                                  const engine::Vector2& anchor, const engine::Vector2& position,
                                  const engine::Vector2& size, const std::string& caption);

    // The colours of the buttons that do something (pay, go on), that
    // watch an advert, and that only close.
    static const engine::Color GO;
    static const engine::Color ADVERT;
    static const engine::Color PLAIN;

    // A button of the atlas tinted `face`, with an icon above its label (or
    // the icon alone when `label` is empty). `T` reacts to it: a Button, or
    // a DashboardButton that keys can press as well.
    template <class T>
    static T* IconButton(engine::SceneObject* parent, const std::string& name, const engine::Vector2& anchor,
                         const engine::Vector2& position, const engine::Vector2& size, eIcon icon,
                         const std::string& label, const engine::Color& face) {
        return Finish<T>(IconButtonParts(parent, name, anchor, position, size, icon, label, face));
    }
    // A round face tinted `tint` with an icon, on its shadow, for the
    // control `T` (a DashboardButton, a Button).
    template <class T>
    static T* RoundControl(engine::SceneObject* parent, const std::string& name,
                           const engine::Vector2& anchor, const engine::Vector2& position, float size,
                           eIcon icon, const engine::Color& tint, float iconScale = 0.62f) {
        return Finish<T>(RoundParts(parent, name, anchor, position, size, icon, tint, iconScale));
    }
    // A pedal's picture on a plate with its caption (none when empty);
    // `position` is where its centre goes. `T` is the pedal (GasPedal,
    // BrakePedal), held while pressed; the picture sinks in while it is.
    template <class T>
    static T* Pedal(engine::SceneObject* parent, const std::string& name, const engine::Vector2& anchor,
                    const engine::Vector2& position, const engine::Vector2& size, eIcon icon,
                    const std::string& caption, const engine::Color& captionColor) {
        return Finish<T>(PedalParts(parent, name, anchor, position, size, icon, caption, captionColor));
    }
    // A round dial of `size` with its ticks, a needle and the unit under the
    // hub. `T` turns the needle by what it reads from `target`
    // (Speedometer, Tachometer).
    template <class T>
    static T* Dial(engine::SceneObject* parent, const std::string& name, const engine::Vector2& anchor,
                   const engine::Vector2& position, float size, const std::string& unit,
                   engine::VehicleController* target) {
        T* dial = DialNeedle(parent, name, anchor, position, size, unit).template AddComponent<T>();
        dial->target = target;
        return dial;
    }

private:
    // A control's object, which takes the touches, the face a pressed
    // button darkens and the picture a pressed pedal pushes in (if any).
    struct Parts {
        engine::SceneObject& control;
        engine::UiImage* face;
        engine::UiImage* picture = nullptr;
    };
    template <class T> static T* Finish(const Parts& parts) {
        T* control = parts.control.template AddComponent<T>();
        if constexpr (std::is_base_of_v<engine::Selectable, T>) control->targetGraphic = parts.face;
        if constexpr (std::is_base_of_v<engine::DashboardButton, T>) {
            if (parts.picture) control->pressPicture = AsGraphic(parts.picture);
        }
        return control;
    }
    // UiImage is only declared here.
    static engine::Graphic* AsGraphic(engine::UiImage* picture);
    static Parts IconButtonParts(engine::SceneObject* parent, const std::string& name,
                                 const engine::Vector2& anchor, const engine::Vector2& position,
                                 const engine::Vector2& size, eIcon icon, const std::string& label,
                                 const engine::Color& face);
    static Parts RoundParts(engine::SceneObject* parent, const std::string& name,
                            const engine::Vector2& anchor, const engine::Vector2& position, float size,
                            eIcon icon, const engine::Color& tint, float iconScale);
    static Parts PedalParts(engine::SceneObject* parent, const std::string& name,
                            const engine::Vector2& anchor, const engine::Vector2& position,
                            const engine::Vector2& size, eIcon icon, const std::string& caption,
                            const engine::Color& captionColor);
    // The needle's object.
    static engine::SceneObject& DialNeedle(engine::SceneObject* parent, const std::string& name,
                                           const engine::Vector2& anchor, const engine::Vector2& position,
                                           float size, const std::string& unit);
};

} // namespace content
