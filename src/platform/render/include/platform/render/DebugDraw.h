// Debug markers and overlay labels of one frame: what the onDrawDebug and
// onOverlayGui hooks ask to be drawn. Collected here so that headless runs and
// tests can read them; the window's renderer draws them over the scene. The
// frame loop clears the collection at the start of its drawing stage, so it
// holds exactly the current (or, between frames, the last) frame's requests.
#pragma once

#include "platform/core/System.h"
#include "platform/core/Types.h"

#include <string>
#include <vector>

namespace platform {

class DebugDraw : public System {
public:
    struct Sphere {
        Vec3 center{0.0f};
        float radius = 0.0f;
        Color color{1.0f};
    };
    struct Line {
        Vec3 from{0.0f};
        Vec3 to{0.0f};
        Color color{1.0f};
    };
    // Where the text sits inside its rectangle.
    enum class Anchor {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight,
    };
    // An overlay label. Its rectangle is in overlay coordinates: pixels from the
    // screen's top-left corner, y growing downwards.
    struct Label {
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
        std::string text;
        int fontSize = 0;
        Color color{1.0f};
        Anchor anchor = Anchor::UpperLeft;
    };

    explicit DebugDraw(World& world) : System(world) {}

    // A solid sphere in world units.
    void sphere(Vec3 center, float radius, Color color);
    void line(Vec3 from, Vec3 to, Color color);
    void label(Label label);

    const std::vector<Sphere>& spheres() const { return spheres_; }
    const std::vector<Line>& lines() const { return lines_; }
    const std::vector<Label>& labels() const { return labels_; }
    bool empty() const { return spheres_.empty() && lines_.empty() && labels_.empty(); }

    // Frame loop only: forgets the previous frame's requests (keeping the storage).
    void clear();

private:
    std::vector<Sphere> spheres_;
    std::vector<Line> lines_;
    std::vector<Label> labels_;
};

} // namespace platform
