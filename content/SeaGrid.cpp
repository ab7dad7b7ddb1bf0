// The sea's grids are models of the content, one per cell count, made only
// when first drawn (a headless run makes none).
#include "content/SeaGrid.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/MeshData.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelLibrary.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace content {

namespace {

// At the reference width a cell covers 1920 / 64 = 30 pixels. The two limits below are multiples
// of 8, so clamping keeps the count one too.
constexpr int kReferenceCells = 64;
constexpr float kReferencePixels = 1920.0f;
constexpr int kMinCells = 16;
constexpr int kMaxCells = 128;

// A 10 x 10 grid facing up, as the built-in plane but with its own cell count.
platform::MeshData grid(int cells) {
    using platform::Vec3;
    platform::MeshData m;
    const Vec3 white(1.0f);
    // The model stays 10 units wide whatever the count; 64 cells make a step of 0.15625.
    const float step = 10.0f / static_cast<float>(cells);
    for (int i = 0; i < cells; ++i) {
        for (int j = 0; j < cells; ++j) {
            const float x = -5.0f + step * static_cast<float>(i);
            const float z = -5.0f + step * static_cast<float>(j);
            m.quad(Vec3(x, 0, z), Vec3(x, 0, z + step), Vec3(x + step, 0, z + step),
                   Vec3(x + step, 0, z), white, 1.0f);
        }
    }
    // Texture coordinates start at the (-5, -5) corner and grow by 0.1 per unit, so they span 0 to
    // 1 across the grid for any cell count.
    m.planarUv(Vec3(-5.0f, 0.0f, -5.0f), Vec3(0.1f, 0.0f, 0.0f), Vec3(0.0f, 0.0f, 0.1f));
    return m;
}

std::string gridName(int cells) {
    return "Sea Grid " + std::to_string(cells);
}

} // namespace

// The longer side decides, so turning the screen changes nothing. The count is rounded in steps of
// eight: 1280 pixels give 5.33 eighths, rounded to 5, so 40 cells; 3840 give 128. A size of zero
// ends at the minimum of 16.
int SeaGrid::cellsFor(int width, int height) {
    const float longSide = static_cast<float>(std::max(width, height));
    const int eighths = static_cast<int>(
        std::lround(longSide / kReferencePixels * static_cast<float>(kReferenceCells) / 8.0f));
    return std::clamp(eighths * 8, kMinCells, kMaxCells);
}

void SeaGrid::onBegin() {
    fit();
}

void SeaGrid::onLateFrame() {
    fit();
}

// Runs at the start and again each late frame, so the usual call must end at the comparison.
// cells_ starts at 0, which cellsFor cannot return, so the first call goes on.
void SeaGrid::fit() {
    const platform::Screen& screen = world().screen();
    const int cells = cellsFor(screen.width, screen.height);
    if (cells == cells_) {
        return;
    }
    auto* mesh = object().getComponent<platform::MeshRenderer>();
    if (!mesh) {
        return;
    }
    // Stored after the renderer is found; set earlier, a missing renderer would never be looked
    // for again.
    cells_ = cells;
    const std::string name = gridName(cells);
    if (platform::ModelLibrary::find(name) < 0) {
        // The maker captures the count by value because it may run long after this call has
        // returned.
        platform::ModelLibrary::add(name, [cells] { return grid(cells); });
    }
    mesh->kind = platform::MeshKind::Custom;
    mesh->mesh = name;
}

} // namespace content
