// Redrawing a ship's badge: count text, side colour and the three line dots.
#include "game/ShipCounter.h"

#include "game/ShipID.h"
#include "game/StreamData.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/RoundedImage.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Dot positions on the badge by the ship's line limit, centred 25 units apart.
void placeDot(platform::Image* dot, float x) {
    // Null is a normal argument here: SetCounter's lookup gives it for a list shorter than three
    // dots and for a reference whose dot is gone.
    if (dot != nullptr) {
        dot->rectTransform().setAnchoredPosition(platform::Vec2(x, 15.0f));
    }
}

} // namespace

void ShipCounter::onFrame() {
    if (StreamData::shipIDs->empty()) {
        return;
    }
    const ShipID* ship = StreamData::ship(index);
    if (ship == nullptr) {
        return;
    }
    if (ship->maxLines == maxLines && static_cast<std::int32_t>(ship->lines.size()) == currLines &&
        ship->count == currCount && static_cast<std::int32_t>(ship->currType) == currType) {
        return;
    }
    SetCounter();
}

void ShipCounter::onLateFrame() {
    Place();
}

void ShipCounter::Place() {
    const ShipID* ship = StreamData::ship(index);
    const platform::Camera* camera = platform::Camera::main();
    auto* rect = object().getComponent<platform::RectTransform>();
    if (ship == nullptr || camera == nullptr || rect == nullptr) {
        return;
    }
    // Screen pixels over the canvas's scale: the panel spans the screen from
    // its bottom-left, where the badge is anchored. The panel's own size is
    // not used: it is only laid out again when the canvas next refreshes.
    const platform::Canvas* canvas = rect->canvas();
    const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
    const platform::Vec3 hull = ship->transform().position();
    const platform::Vec3 screen =
        camera->worldToScreenPoint(hull + platform::Vec3(0.0f, kHeightAboveShip, 0.0f));
    const platform::Vec3 below = camera->worldToScreenPoint(hull);
    // Straight above the hull on the screen: the raised point's height, its
    // ship's x (perspective would push a raised point outwards).
    const platform::Vec2 at(below.x / scale,
                            std::max(screen.y / scale, below.y / scale + kMinLift));
    const platform::Vec2 was = rect->anchoredPosition();
    if (std::abs(at.x - was.x) > 0.01f || std::abs(at.y - was.y) > 0.01f) {
        rect->setAnchoredPosition(at);
    }
}

void ShipCounter::SetCounter() {
    const ShipID& ship = *StreamData::ship(index);
    maxLines = ship.maxLines;
    currLines = static_cast<std::int32_t>(ship.lines.size());
    currCount = ship.count;
    currType = static_cast<std::int32_t>(ship.currType);

    if (platform::RichText* text = counterText.get()) {
        text->setText(currCount > kMaxShown ? std::string("MAX") : std::to_string(currCount));
    }
    const platform::Color sideColor = static_cast<std::size_t>(currType) < counterColors.size()
                                          ? counterColors[static_cast<std::size_t>(currType)]
                                          : platform::Color(1.0f);
    if (platform::RoundedImage* badge = counterImage.get()) {
        badge->setColor(sideColor);
        if (static_cast<std::size_t>(currType) < sideCornerRadii.size()) {
            badge->setCornerRadius(sideCornerRadii[static_cast<std::size_t>(currType)]);
        }
    }
    const platform::Color clear(0.0f, 0.0f, 0.0f, 0.0f);
    const platform::Color free(1.0f, 1.0f, 1.0f, 0.9f);
    const bool gray = ship.currType == ShipType::Gray;
    for (std::size_t k = 0; k < levelDots.size(); ++k) {
        platform::Image* dot = levelDots[k].get();
        if (dot == nullptr) {
            continue;
        }
        const auto slot = static_cast<std::int32_t>(k);
        if (!gray && slot < maxLines) {
            dot->setColor(slot < currLines ? sideColor : free);
        } else {
            dot->setColor(clear);
        }
    }
    auto dot = [this](std::size_t k) {
        return k < levelDots.size() ? levelDots[k].get() : nullptr;
    };
    switch (maxLines) {
    case 3:
        placeDot(dot(0), -25.0f);
        placeDot(dot(1), 0.0f);
        placeDot(dot(2), 25.0f);
        break;
    case 2:
        placeDot(dot(0), -12.5f);
        placeDot(dot(1), 12.5f);
        break;
    case 1:
        placeDot(dot(0), 0.0f);
        break;
    default:
        break;
    }
}
