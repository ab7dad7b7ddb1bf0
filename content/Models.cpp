// The models' geometry. Ships point along +z with the waterline at y = 0;
// parts that take the side's colour have paint 1, wood, canvas and marks 0.
#include "content/Models.h"

#include "platform/render/MeshData.h"
#include "platform/render/ModelLibrary.h"

#include <algorithm>
#include <vector>

namespace content {

namespace {

using platform::MeshData;
using platform::Vec2;
using platform::Vec3;

const char* const kSides[] = {"Player", "Red", "Gray"};

const Vec3 kWood(0.78f, 0.62f, 0.42f);
const Vec3 kDarkWood(0.42f, 0.30f, 0.20f);
const Vec3 kCanvas(0.96f, 0.94f, 0.88f);
const Vec3 kMark(0.98f, 0.98f, 0.98f);
const Vec3 kHull(1.0f);

struct Shape {
    float length;
    float width;
    float deck; // height of the deck above the water
    int masts;
};

const Shape kShapes[3] = {{2.5f, 1.05f, 0.3f, 1}, {3.2f, 1.35f, 0.36f, 2}, {3.9f, 1.7f, 0.42f, 3}};

// A hull outline: pointed bow at +z, a square stern; bigger ships get a fuller bow.
std::vector<Vec2> hullOutline(float l, float w, int level) {
    const float h = l * 0.5f;
    const float bow = level == 0 ? 0.45f : level == 1 ? 0.3f : 0.22f;
    return {Vec2(0.0f, h),
            Vec2(w * 0.5f, h - l * bow),
            Vec2(w * 0.5f, -h + l * 0.12f),
            Vec2(w * 0.38f, -h),
            Vec2(-w * 0.38f, -h),
            Vec2(-w * 0.5f, -h + l * 0.12f),
            Vec2(-w * 0.5f, h - l * bow)};
}

void sail(MeshData& m, float z, float bottom, float top, float halfWidth) {
    // A square sail across the ship, bellied a little forwards.
    const Vec3 a(-halfWidth, bottom, z);
    const Vec3 b(halfWidth, bottom, z);
    const Vec3 c(halfWidth * 0.85f, top, z);
    const Vec3 d(-halfWidth * 0.85f, top, z);
    const Vec3 belly(0.0f, (bottom + top) * 0.5f, z + 0.12f);
    m.triangle(a, b, belly, kCanvas, 0.0f);
    m.triangle(b, c, belly, kCanvas, 0.0f);
    m.triangle(c, d, belly, kCanvas * 0.92f, 0.0f);
    m.triangle(d, a, belly, kCanvas * 0.92f, 0.0f);
}

void flag(MeshData& m, int side, Vec3 top, float size) {
    if (side == 0) {
        // A pointed pennant streaming sideways.
        m.triangle(top, top + Vec3(0.0f, -size * 0.55f, 0.0f),
                   top + Vec3(size * 1.3f, -size * 0.27f, 0.0f), kHull, 1.0f);
    } else if (side == 1) {
        // A square flag with a swallow-tail notch.
        const Vec3 a = top;
        const Vec3 b = top + Vec3(0.0f, -size * 0.7f, 0.0f);
        const Vec3 c = top + Vec3(size * 1.1f, -size * 0.7f, 0.0f);
        const Vec3 notch = top + Vec3(size * 0.7f, -size * 0.35f, 0.0f);
        const Vec3 d = top + Vec3(size * 1.1f, 0.0f, 0.0f);
        m.triangle(a, b, notch, kHull, 1.0f);
        m.triangle(b, c, notch, kHull, 1.0f);
        m.triangle(a, notch, d, kHull, 1.0f);
    }
}

// Deck marks, white on the wood: the player's chevron points forwards, the red cross is square.
void deckMark(MeshData& m, int side, float deck, float width) {
    const float y = deck + 0.02f;
    const float bar = width * 0.16f;
    const float arm = width * 0.62f;
    if (side == 0) {
        m.turnedBox(Vec3(arm * 0.3f, y, 0.0f), Vec3(bar, 0.03f, arm), -40.0f, kMark, 0.0f);
        m.turnedBox(Vec3(-arm * 0.3f, y, 0.0f), Vec3(bar, 0.03f, arm), 40.0f, kMark, 0.0f);
    } else if (side == 1) {
        m.turnedBox(Vec3(0.0f, y, 0.0f), Vec3(bar, 0.03f, arm * 1.15f), 45.0f, kMark, 0.0f);
        m.turnedBox(Vec3(0.0f, y, 0.0f), Vec3(bar, 0.03f, arm * 1.15f), -45.0f, kMark, 0.0f);
    }
}

MeshData ship(int side, int level) {
    const Shape s = kShapes[level];
    MeshData m;
    const auto outline = hullOutline(s.length, s.width, level);
    // The hull in the side's colour, darker below; the deck of wood just inside it.
    m.prism(outline, -0.25f, s.deck, 0.7f, kHull, 1.0f, 0.55f, kHull * 0.8f, 1.0f);
    std::vector<Vec2> deck;
    for (Vec2 p : outline) {
        deck.push_back(p * 0.82f);
    }
    m.prism(deck, s.deck, s.deck + 0.02f, 1.0f, kHull * 0.75f, 1.0f, 1.0f, kHull * 1.15f, 1.0f);
    // A wooden walkway along the middle.
    m.box(Vec3(0.0f, s.deck + 0.025f, -s.length * 0.05f),
          Vec3(s.width * 0.2f, 0.01f, s.length * 0.7f), kWood, 0.0f);
    const float top = s.deck + 0.02f;
    // Cabins: a stern castle from level 1, a forecastle at level 2.
    if (level >= 1) {
        const float z = -s.length * 0.5f + s.length * 0.17f;
        m.box(Vec3(0.0f, top + 0.16f, z), Vec3(s.width * 0.62f, 0.32f, s.length * 0.2f),
              kHull * 0.9f, 1.0f);
        m.box(Vec3(0.0f, top + 0.33f, z), Vec3(s.width * 0.66f, 0.04f, s.length * 0.22f), kWood,
              0.0f);
    }
    if (level >= 2) {
        const float z = s.length * 0.5f - s.length * 0.3f;
        m.box(Vec3(0.0f, top + 0.12f, z), Vec3(s.width * 0.5f, 0.24f, s.length * 0.14f),
              kHull * 0.9f, 1.0f);
    }
    deckMark(m, side, top, s.width);
    // Masts, sails and the flag on the tallest mast.
    const float spacing = s.length * 0.27f;
    for (int i = 0; i < s.masts; ++i) {
        const float z = (static_cast<float>(i) - static_cast<float>(s.masts - 1) * 0.5f) * spacing;
        const bool main = i == s.masts / 2;
        const float height = (main ? 1.5f : 1.2f) + 0.12f * static_cast<float>(level);
        m.cylinder(Vec3(0.0f, top, z), 0.05f, 0.035f, height, 6, kDarkWood, 0.0f);
        sail(m, z + 0.06f, top + height * 0.3f, top + height * 0.85f, s.width * 0.5f);
        if (main) {
            flag(m, side, Vec3(0.0f, top + height, z), 0.45f + 0.05f * static_cast<float>(level));
        }
    }
    return m;
}

// Boats fly by the thousand: few triangles (a deck fan, one band of sides, a white sail).
MeshData boat() {
    MeshData m;
    const Vec2 outline[5] = {Vec2(0.0f, 0.3f), Vec2(0.14f, 0.08f), Vec2(0.12f, -0.26f),
                             Vec2(-0.12f, -0.26f), Vec2(-0.14f, 0.08f)};
    auto top = [&](int i) { return Vec3(outline[i].x, 0.12f, outline[i].y); };
    auto bottom = [&](int i) { return Vec3(outline[i].x * 0.7f, -0.08f, outline[i].y * 0.7f); };
    for (int i = 1; i + 1 < 5; ++i) {
        m.triangle(top(0), top(i), top(i + 1), kHull * 1.1f, 1.0f);
    }
    for (int i = 0; i < 5; ++i) {
        const int j = (i + 1) % 5;
        m.quad(top(i), top(j), bottom(j), bottom(i), kHull * 0.7f, 1.0f);
    }
    m.triangle(Vec3(-0.1f, 0.14f, -0.1f), Vec3(0.1f, 0.14f, -0.1f), Vec3(0.0f, 0.36f, -0.04f),
               kCanvas, 0.0f);
    return m;
}

// The boat far away: the deck fan, the stern (the dark edge the camera sees
// below the deck) and the sail; the other sides are a pixel or less there.
// Six triangles instead of fourteen.
MeshData boatFar() {
    MeshData m;
    const Vec2 outline[5] = {Vec2(0.0f, 0.3f), Vec2(0.14f, 0.08f), Vec2(0.12f, -0.26f),
                             Vec2(-0.12f, -0.26f), Vec2(-0.14f, 0.08f)};
    auto top = [&](int i) { return Vec3(outline[i].x, 0.12f, outline[i].y); };
    auto bottom = [&](int i) { return Vec3(outline[i].x * 0.7f, -0.08f, outline[i].y * 0.7f); };
    for (int i = 1; i + 1 < 5; ++i) {
        m.triangle(top(0), top(i), top(i + 1), kHull * 1.1f, 1.0f);
    }
    m.quad(top(2), top(3), bottom(3), bottom(2), kHull * 0.7f, 1.0f);
    m.triangle(Vec3(-0.1f, 0.14f, -0.1f), Vec3(0.1f, 0.14f, -0.1f), Vec3(0.0f, 0.36f, -0.04f),
               kCanvas, 0.0f);
    return m;
}

// The far hull and, under it, the far rim's deck where the boat object puts its
// rim, in the hull's space; the rim's colour is baked in (painted 0, so the
// hull's material leaves it alone). Of the rim only its deck (the fan boatFar
// lays first): its stern and sail lie under the boat's own deck as the camera
// sees it (in the battle's pictures 0 to 2 pixels of two million change), so a
// far boat is 9 triangles and its wake 2, instead of 6 + 6 + 2.
MeshData boatFarWithRim() {
    constexpr std::size_t kDeckVertices = 9;
    const MeshData hull = boatFar();
    MeshData m = hull;
    const auto& v = hull.vertices();
    auto place = [](Vec3 p) { return (kBoatRimOffset + kBoatRimScale * p) / kBoatHullScale; };
    for (std::size_t i = 0; i + 2 < kDeckVertices && i + 2 < v.size(); i += 3) {
        const Vec3 color = v[i].paint > 0.0f ? kBoatRimColor * v[i].color : v[i].color;
        m.triangle(place(v[i].position), place(v[i + 1].position), place(v[i + 2].position), color,
                   0.0f);
    }
    return m;
}

MeshData wakeTop() {
    MeshData m;
    m.quad(Vec3(-0.5f, 0.5f, -0.5f), Vec3(-0.5f, 0.5f, 0.5f), Vec3(0.5f, 0.5f, 0.5f),
           Vec3(0.5f, 0.5f, -0.5f), Vec3(1.0f), 1.0f);
    return m;
}

MeshData arrow() {
    // A flat arrow head lying on the water, pointing along +z.
    MeshData m;
    const float y = 0.0f;
    m.triangle(Vec3(0.0f, y, 0.5f), Vec3(0.5f, y, -0.3f), Vec3(0.0f, y, -0.05f), kHull, 1.0f);
    m.triangle(Vec3(0.0f, y, 0.5f), Vec3(0.0f, y, -0.05f), Vec3(-0.5f, y, -0.3f), kHull, 1.0f);
    return m;
}

} // namespace

std::string shipModelName(int side, int level) {
    return std::string("Ship ") + kSides[side] + " L" + std::to_string(level);
}

void registerModels() {
    if (platform::ModelLibrary::find(kBoatModel) >= 0) {
        return;
    }
    for (int side = 0; side < 3; ++side) {
        for (int level = 0; level < 3; ++level) {
            platform::ModelLibrary::add(shipModelName(side, level),
                                        [side, level] { return ship(side, level); });
        }
    }
    // Before the boat: a look draws its models in the order they were added, and
    // the wake goes down before the boat's rim, which it hides where they meet.
    platform::ModelLibrary::add(kBoatWakeModel, [] { return wakeTop(); });
    const int boatId = platform::ModelLibrary::add(kBoatModel, [] { return boat(); });
    const int rimId = platform::ModelLibrary::add(kBoatRimModel, [] { return boat(); });
    const int farId = platform::ModelLibrary::add(kBoatFarModel, [] { return boatFarWithRim(); });
    platform::ModelLibrary::setFarModel(boatId, farId, kBoatFarPixels);
    // The rim is measured at its larger scale: it leaves when the hull turns far,
    // a little later rather than sooner (for a moment drawn twice, never missing).
    const float rimAcross = std::max({kBoatRimScale.x, kBoatRimScale.y, kBoatRimScale.z});
    platform::ModelLibrary::setFarModel(rimId, platform::ModelLibrary::kNothing,
                                        kBoatFarPixels * rimAcross / kBoatHullScale * 0.98f);
    platform::ModelLibrary::add(kArrowModel, [] { return arrow(); });
}

} // namespace content
