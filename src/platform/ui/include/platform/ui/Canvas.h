// A screen-space overlay canvas: the root of a UI tree, drawn over the 3D view.
// Its rectangle is the screen, measured in canvas units: the screen is scaled
// from the reference resolution by matching its width, its height or a blend
// of both (0 = width, 1 = height, in between blended logarithmically), or by
// matching the short sides, so that buttons and text keep their share of the
// screen's short side in portrait and landscape alike. Its
// Transform sits at the screen's centre with the scale factor as its scale,
// so every element below has its world position in screen pixels.
// Between canvases the higher sort order is drawn, and hit, on top; a nested
// canvas too (UiSystem keeps the order).
// A canvas below another canvas is an ordinary element of the outer one for
// layout; its elements belong to it (its own raycaster), not to the outer one.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/SlotList.h"
#include "platform/core/Types.h"
#include "platform/ui/Rect.h"

namespace platform {

class RectTransform;

class Canvas : public Behaviour, public Slotted {
    PLATFORM_COMPONENT(Canvas)
public:
    Canvas() = default;
    Canvas(const Canvas& other);

    Vec2 referenceResolution() const { return referenceResolution_; }
    void setReferenceResolution(Vec2 resolution);
    float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float match);
    // On: the scale is the screen's short side over the reference's short
    // side, whatever the match.
    bool matchShortSide() const { return shortSide_; }
    void setMatchShortSide(bool on);
    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int order) { sortOrder_ = order; }

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The screen in canvas units.
    Vec2 size() const;
    // Not below another canvas: it drives its own rectangle from the screen.
    bool isRootCanvas() const;
    RectTransform& rectTransform() const;

    // Lays the whole tree out again when the screen or the scaling changed since the last time.
    void refresh();
    // Lays the whole tree out now.
    void layoutAll();

    void onEnable() override;
    void onDisable() override;

private:
    friend class RectTransform;

    // Writes the root rectangle and the Transform from the screen.
    void placeRoot(RectTransform& rect);

    Vec2 referenceResolution_{1080.0f, 1920.0f};
    float match_ = 0.0f;
    bool shortSide_ = false;
    int sortOrder_ = 0;
    // The screen and scaling of the last layout.
    Vec2 appliedScreen_{-1.0f};
    Vec2 appliedReference_{-1.0f};
    float appliedMatch_ = -1.0f;
    bool appliedShortSide_ = false;
    // The scale factor and what it was computed from (asked for by every rectangle).
    mutable float cachedScale_ = 1.0f;
    mutable Vec2 cachedScreen_{-1.0f};
    mutable Vec2 cachedReference_{-1.0f};
    mutable float cachedMatch_ = -1.0f;
    mutable bool cachedShortSide_ = false;
};

} // namespace platform
