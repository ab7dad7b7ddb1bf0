// Short ways to build UI trees in code, the way an editor would author them:
// a canvas object with its raycaster, child elements with their anchors, an
// event system object. Scene builders and tests use it.
#pragma once

#include "platform/core/Types.h"

#include <string>

namespace platform {

class Canvas;
class EventSystem;
class RectTransform;
class Text;
class Transform;
class World;

class UiBuilder {
public:
    // A root object with a RectTransform, a Canvas scaled by the short sides
    // and a GraphicRaycaster.
    static Canvas& canvas(World& world, std::string name, int sortOrder = 0);
    // A child with a RectTransform set to these values.
    static RectTransform& element(Transform& parent, std::string name, Vec2 anchorMin,
                                  Vec2 anchorMax, Vec2 anchoredPosition, Vec2 sizeDelta,
                                  Vec2 pivot = Vec2(0.5f));
    // A child filling its parent's rectangle.
    static RectTransform& stretched(Transform& parent, std::string name);
    // A child of a fixed size anchored at one point of its parent (0..1).
    static RectTransform& placed(Transform& parent, std::string name, Vec2 anchor,
                                 Vec2 anchoredPosition, Vec2 size);
    // A placed child with bold white text centred in it, which takes no presses
    // (words must not stop the input below them or a button's).
    static Text& label(Transform& parent, std::string name, std::string text, Vec2 anchor,
                       Vec2 anchoredPosition, Vec2 size, float fontSize);
    // An object with the scene's event system.
    static EventSystem& eventSystem(World& world, std::string name = "EventSystem");
};

} // namespace platform
