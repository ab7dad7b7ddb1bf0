// The settings rows: a name on the left, the value on a button on the right
// (volume: the value between a minus and a plus), within 1080 units of height.
#include "content/SettingsScene.h"

#include "content/DataAssets.h"
#include "content/ScreenKit.h"
#include "menu/SettingsScreen.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RoundedImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/UiBuilder.h"

namespace content {

namespace {
using platform::Color;
using platform::UiBuilder;
using platform::Vec2;
const Color kValue{0.16f, 0.55f, 0.95f, 1.0f};
const Color kStep{0.20f, 0.30f, 0.42f, 1.0f};

// The row's name, left of the centre line.
void rowName(platform::Transform& root, const char* name, const char* text, float y) {
    // Names share one x, one width and left alignment, so they begin at the same edge whatever
    // their length.
    auto& label =
        UiBuilder::label(root, name, text, {0.5f, 0.5f}, {-230.0f, y}, {520.0f, 110.0f}, 52.0f);
    label.setAlignment(platform::TextAlignment::MiddleLeft);
}

// The value's label inside its button.
platform::Text& valueLabel(platform::Button& button) {
    // Relies on textButton adding the label as the button's first child. The component is
    // dereferenced without a check, so pass only buttons made by textButton.
    return *button.object().transform().child(0).object().getComponent<platform::Text>();
}
} // namespace

void buildSettingsScene(platform::World& world) {
    addSeaView(world);
    UiBuilder::eventSystem(world);
    auto& canvas = UiBuilder::canvas(world, "Settings Canvas");
    auto& root = canvas.transform();
    auto& veil = UiBuilder::stretched(root, "Veil");
    veil.object().addComponent<platform::Image>(Color(0.02f, 0.08f, 0.16f, 0.55f));
    // The veil stretches over the canvas purely to darken the sea; as a raycast target it could
    // take pointer hits meant for controls.
    veil.object().getComponent<platform::Image>()->setRaycastTarget(false);
    UiBuilder::label(root, "Title", "SETTINGS", {0.5f, 1.0f}, {0.0f, -110.0f}, {480.0f, 140.0f},
                     80.0f);

    // Added before the rows, because their buttons bind to this component's methods and their
    // labels are stored in its fields as they are made.
    auto& screen = canvas.object().addComponent<menu::SettingsScreen>();
    screen._settings = playerSettings();
    using S = menu::SettingsScreen;
    // Each callback keeps the address of the screen component itself, not of a local copy. The
    // component sits on the canvas that also holds the buttons, so they go down together.
    auto bind = [&screen](void (S::*op)()) { return platform::Callback<>::bind(&screen, op); };
    const Vec2 value{330.0f, 110.0f};
    const float x = 290.0f;

    // Rows are centred at 260, 120, -20, -160 and -300. The step of 140 leaves 30 units between
    // controls 110 high; a sixth row would land at -440.
    float y = 260.0f;
    rowName(root, "Sound Name", "SOUND", y);
    // The screen receives a pointer to the label inside the button, so replacing that label object
    // later would leave the field dangling.
    screen._sound = &valueLabel(textButton(root, kSoundButton, "ON", kValue, {0.5f, 0.5f}, {x, y},
                                           value, 52.0f, bind(&S::ToggleSound)));
    y -= 140.0f;
    rowName(root, "Volume Name", "VOLUME", y);
    // The volume row fills the same 330 units as the other value buttons: two buttons of 100 and a
    // value of 130. Offsets of 115 make the three parts touch without overlapping, since 50 + 65 =
    // 115.
    textButton(root, kVolumeDownButton, "\u2212", kStep, {0.5f, 0.5f}, {x - 115.0f, y},
               {100.0f, 110.0f}, 60.0f, bind(&S::VolumeDown));
    screen._volume =
        &UiBuilder::label(root, "Volume Value", "", {0.5f, 0.5f}, {x, y}, {130.0f, 110.0f}, 46.0f);
    textButton(root, kVolumeUpButton, "+", kStep, {0.5f, 0.5f}, {x + 115.0f, y}, {100.0f, 110.0f},
               60.0f, bind(&S::VolumeUp));
    y -= 140.0f;
    rowName(root, "Speed Name", "START SPEED", y);
    screen._speed = &valueLabel(textButton(root, kStartSpeedButton, "1\u00d7", kValue, {0.5f, 0.5f},
                                           {x, y}, value, 52.0f, bind(&S::CycleSpeed)));
    y -= 140.0f;
    rowName(root, "Patterns Name", "PATTERNS", y);
    // The longer caption is set at 44 instead of 52 within the same button width.
    screen._patterns =
        &valueLabel(textButton(root, kPatternsButton, "ON SHIPS", kValue, {0.5f, 0.5f}, {x, y},
                               value, 44.0f, bind(&S::TogglePatterns)));
    y -= 140.0f;
    rowName(root, "Frame Rate Name", "FRAME RATE", y);
    screen._frameRate = &valueLabel(textButton(root, kFrameRateButton, "OFF", kValue, {0.5f, 0.5f},
                                               {x, y}, value, 52.0f, bind(&S::ToggleFrameRate)));

    // The button and the back key both lead to "Menu", since addBackButton gives them the same
    // action.
    addBackButton(world, root, openScene(world, "Menu"));
}

} // namespace content
