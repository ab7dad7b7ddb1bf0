// The shared screen pieces.
#include "content/ScreenKit.h"

#include "content/MainScene.h"
#include "menu/BackKey.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RoundedImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

#include <utility>

namespace content {

// Backdrop screens call this instead of building their own camera, so the view follows the two
// game camera constants wherever they change.
void addSeaView(platform::World& world) {
    auto& camera = world.create("Main Camera");
    camera.setTag(platform::Camera::kMainCameraTag);
    const platform::Vec3 position = kGameCameraPosition;
    // The view direction is the negated position, so the camera looks at the world origin with +y
    // up. A camera at (0, 10, -5) would look along (0, -10, 5).
    camera.transform().setPositionAndRotation(
        position, platform::math::lookRotation(-position, {0.0f, 1.0f, 0.0f}));
    camera.addComponent<platform::Camera>().fieldOfView = kGameCameraFieldOfView;
    addWater(world);
}

platform::Button& textButton(platform::Transform& parent, const std::string& name,
                             const std::string& text, platform::Color colour, platform::Vec2 anchor,
                             platform::Vec2 position, platform::Vec2 size, float fontSize,
                             platform::Callback<> onClick) {
    auto& rect = platform::UiBuilder::placed(parent, name, anchor, position, size);
    rect.object().addComponent<platform::RoundedImage>(colour, 26.0f);
    auto& button = rect.object().addComponent<platform::Button>();
    button.onClick.add(std::move(onClick));
    // The label is a child of the button's rectangle, centred on it and given the same size. The
    // settings screen fetches it as child 0, so an object added before it here would break that
    // lookup.
    platform::UiBuilder::label(rect.transform(), name + " Label", text, {0.5f, 0.5f}, {0.0f, 0.0f},
                               size, fontSize);
    return button;
}

platform::Button& addBackButton(platform::World& world, platform::Transform& root,
                                std::function<void()> back) {
    auto& key = world.create("Back Key").addComponent<menu::BackKey>();
    // The key takes a copy of back and the button below takes the original by move. This order
    // matters: moved first, the function would reach the key empty.
    key._onBack.add(platform::Callback<>(back));
    return textButton(root, kScreenBackButton, "BACK", platform::Color(0.20f, 0.30f, 0.42f, 1.0f),
                      {0.0f, 1.0f}, {150.0f, -110.0f}, {240.0f, 110.0f}, 48.0f,
                      platform::Callback<>(std::move(back)));
}

std::function<void()> openScene(platform::World& world, std::string scene) {
    // The closure owns its scene name but holds the world by reference, so the world must outlive
    // whatever button or key keeps the closure.
    return [&world, scene = std::move(scene)] {
        // A copy: the closure is torn down with the scene it belongs to.
        const std::string name = scene;
        world.system<platform::SceneManager>().load(name);
    };
}

} // namespace content
