// The fit: binary search of the distance along the view direction, with the
// look-at point moved until the ships sit in the middle of the free area.
#include "management/CameraFraming.h"

#include "game/ShipID.h"
#include "game/StreamData.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace management {

namespace {

constexpr platform::Vec3 kUp{0.0f, 1.0f, 0.0f};

// The screen rectangle around the projected points, in pixels. It starts inside out so that the
// first point sets all four sides; behind marks a view in which some point could not be projected.
struct Bounds {
    float minX = 1e30f;
    float minY = 1e30f;
    float maxX = -1e30f;
    float maxY = -1e30f;
    bool behind = false;
};

} // namespace

// Answers the eye position only; the view direction stays fixed. Six passes centre the ships using
// the size test alone, then a last search finds the distance at which they also lie within the
// free area.
platform::Vec3 CameraFraming::frame(const std::vector<platform::Vec3>& ships, int width, int height,
                                    float fieldOfView) const {
    const platform::Vec3 dir = glm::normalize(viewDirection);
    // Leaves early because the code below divides by the height and reads the first ship.
    if (ships.empty() || width <= 0 || height <= 0) {
        return -dir * 35.0f;
    }
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // Margins are given for a shorter side of 1080 pixels and scale with it: a 960 x 540 screen
    // halves them.
    const float unit = std::min(w, h) / 1080.0f;
    // The free area, in pixels; a tiny screen keeps at least its middle.
    const float left = std::min(margin * unit, w * 0.2f);
    const float bottom = std::min(margin * unit, h * 0.2f);
    const float top = h - std::min(topBand * unit, h * 0.3f);
    const float counterRoom = counterTop * unit;
    const platform::Mat4 projection =
        glm::perspectiveLH_NO(glm::radians(fieldOfView), w / h, 0.3f, 1000.0f);

    auto bounds = [&](platform::Vec3 target, float distance) {
        const platform::Vec3 eye = target - dir * distance;
        const platform::Mat4 viewProjection = projection * glm::lookAtLH(eye, target, kUp);
        Bounds b;
        auto add = [&](platform::Vec3 p, float above) {
            const platform::Vec4 clip = viewProjection * platform::Vec4(p, 1.0f);
            // clip.w is the depth in front of the eye. At or before the near plane the division
            // would blow up or mirror the point, so the whole view is rejected instead.
            if (clip.w <= 0.3f) {
                b.behind = true;
                return;
            }
            // Maps -1..1 to pixels, with y counted upwards from the bottom edge; that is why the
            // room for the counter is added to maxY.
            const float x = (clip.x / clip.w * 0.5f + 0.5f) * w;
            const float y = (clip.y / clip.w * 0.5f + 0.5f) * h;
            b.minX = std::min(b.minX, x);
            b.maxX = std::max(b.maxX, x);
            b.minY = std::min(b.minY, y);
            b.maxY = std::max(b.maxY, y + above);
        };
        for (const platform::Vec3& s : ships) {
            // Four points on the ship's circle stand for its outline on the water.
            for (platform::Vec3 d :
                 {platform::Vec3(shipRadius, 0, 0), platform::Vec3(-shipRadius, 0, 0),
                  platform::Vec3(0, 0, shipRadius), platform::Vec3(0, 0, -shipRadius)}) {
                add(s + d, 0.0f);
            }
            add(s + kUp * counterHeight, counterRoom);
            add(s, counterRoom + counterLift * unit);
        }
        return b;
    };
    auto fits = [&](const Bounds& b) {
        return !b.behind && b.minX >= left && b.maxX <= w - left && b.minY >= bottom &&
               b.maxY <= top;
    };
    // Compares sizes only. While the target is still off centre, the full test would push the
    // camera back further than the ships need.
    auto fitsSize = [&](const Bounds& b) {
        return !b.behind && b.maxX - b.minX <= w - 2.0f * left && b.maxY - b.minY <= top - bottom;
    };
    // The shortest distance at which the test holds (it holds far away).
    auto nearest = [&](platform::Vec3 target, bool whole) {
        float lo = minDistance;
        float hi = 2000.0f;
        // Halves the range 40 times, which narrows it to the limits of float. The answer is hi,
        // the end that moves only to distances that passed; if none passes it stays 2000, and it
        // never falls below minDistance.
        for (int i = 0; i < 40; ++i) {
            const float mid = 0.5f * (lo + hi);
            const Bounds b = bounds(target, mid);
            if (whole ? fits(b) : fitsSize(b)) {
                hi = mid;
            } else {
                lo = mid;
            }
        }
        return hi;
    };

    platform::Vec3 lo = ships.front();
    platform::Vec3 hi = ships.front();
    for (const platform::Vec3& s : ships) {
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    platform::Vec3 target = 0.5f * (lo + hi);
    target.y = 0.0f;
    // Screen right and the water's "screen up" direction, for moving the target.
    const platform::Vec3 right = glm::normalize(glm::cross(kUp, dir));
    platform::Vec3 ahead = glm::normalize(platform::Vec3(dir.x, 0.0f, dir.z));
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // Repeated because moving the target changes the perspective, and with it the bounds and the
    // fitting distance.
    for (int pass = 0; pass < 6; ++pass) {
        const float distance = nearest(target, false);
        const Bounds b = bounds(target, distance);
        // Pixels the ships' middle is away from the free area's middle.
        const float dx = 0.5f * (b.minX + b.maxX) - 0.5f * w;
        const float dy = 0.5f * (b.minY + b.maxY) - 0.5f * (bottom + top);
        // World units per pixel at the target's distance.
        const float perPixel = 2.0f * distance * tanHalf / h;
        // Water seen at a slant looks shortened, so a vertical pixel needs a longer step: twice as
        // long when dir.y is -0.5. The floor of 0.2 limits this to five times for flat views.
        const float sinTilt = std::max(0.2f, -dir.y);
        target += right * (dx * perPixel) + ahead * (dy * perPixel / sinTilt);
    }
    return target - dir * nearest(target, true);
}

// Moves the camera only when the screen size, the number of ships or a ship's place has changed;
// otherwise, or with no ships, it stays where it is.
void CameraFraming::onLateFrame() {
    platform::Camera* camera = object().getComponent<platform::Camera>();
    if (camera == nullptr) {
        return;
    }
    _now.clear();
    for (const auto& ref : *StreamData::shipIDs) {
        if (const ShipID* ship = ref.get()) {
            platform::Vec3 p = ship->transform().position();
            // Height is dropped, so a ship moving only up and down does not cause a new framing.
            p.y = 0.0f;
            _now.push_back(p);
        }
    }
    const platform::Screen& screen = world().screen();
    // The counts are compared before std::equal, which reads as many elements from _framed as _now
    // has. Places are compared with the last framing, not the last frame, so slow drift adds up
    // until a ship is 0.5 units away.
    if (_now.empty() ||
        (screen.width == _width && screen.height == _height && _now.size() == _framed.size() &&
         std::equal(
             _now.begin(), _now.end(), _framed.begin(),
             [](platform::Vec3 a, platform::Vec3 b) { return glm::length(a - b) < 0.5f; }))) {
        return;
    }
    _width = screen.width;
    _height = screen.height;
    _framed = _now;
    const platform::Vec3 eye = frame(_framed, _width, _height, camera->fieldOfView);
    transform().setPositionAndRotation(
        eye, platform::math::lookRotation(glm::normalize(viewDirection), kUp));
}

} // namespace management
