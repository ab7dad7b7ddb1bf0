// The widgets of one product's row on the store screen, authored by the
// scene: the row's background, the product's name and state, and the action
// button with its own background and label.
#pragma once

#include "platform/core/Ref.h"

namespace platform {
class Button;
class Image;
class Text;
} // namespace platform

namespace demo {

struct StoreRow {
    platform::Ref<platform::Image> background;
    platform::Ref<platform::Text> name;
    platform::Ref<platform::Text> state;
    platform::Ref<platform::Button> action;
    platform::Ref<platform::Image> actionBackground;
    platform::Ref<platform::Text> actionLabel;
};

} // namespace demo
