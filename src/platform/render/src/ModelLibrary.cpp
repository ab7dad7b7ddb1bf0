// The model registry and the built-in shapes, sized as an editor's primitives:
// a unit cube, a sphere of diameter 1, a cylinder and a capsule 2 high and 1
// across, a 10 x 10 plane facing up (a 64 x 64 grid) and a unit quad facing -z.
// The plane and the quad carry texture coordinates: (0, 0) at the -x, -z corner
// of the plane and the -x, -y corner of the quad, 1 at the opposite one, so a
// texture's pixel (0, 0) lies bottom-left on a quad seen from its front.
#include "platform/render/ModelLibrary.h"

#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

struct Entry {
    std::string name;
    // Made from build on first use; build is then dropped.
    std::shared_ptr<const MeshData> mesh;
    std::function<MeshData()> build;
    int revision = 0;
    // Computed from the mesh when first asked for (negative until then).
    float radius = -1.0f;
    ModelLibrary::Far far;
};

constexpr int kBuiltIns = 6;

MeshData makeBuiltIn(int index) {
    MeshData m;
    const Vec3 white(1.0f);
    switch (index) {
    case 0:
        m.box(Vec3(0.0f), Vec3(1.0f), white, 1.0f);
        break;
    case 1:
        m.sphere(Vec3(0.0f), 0.5f, 8, 12, white, 1.0f);
        break;
    case 2:
        m.cylinder(Vec3(0.0f, -1.0f, 0.0f), 0.5f, 0.5f, 2.0f, 12, white, 1.0f);
        break;
    case 3:
        m.capsule(0.5f, 2.0f, 8, 12, white, 1.0f);
        break;
    case 4: {
        // A grid rather than two triangles, so shading worked out per vertex (waves) has detail.
        constexpr int kCells = 64;
        const float step = 10.0f / static_cast<float>(kCells);
        for (int i = 0; i < kCells; ++i) {
            for (int j = 0; j < kCells; ++j) {
                const float x = -5.0f + step * static_cast<float>(i);
                const float z = -5.0f + step * static_cast<float>(j);
                m.quad(Vec3(x, 0, z), Vec3(x, 0, z + step), Vec3(x + step, 0, z + step),
                       Vec3(x + step, 0, z), white, 1.0f);
            }
        }
        m.planarUv(Vec3(-5.0f, 0.0f, -5.0f), Vec3(0.1f, 0.0f, 0.0f), Vec3(0.0f, 0.0f, 0.1f));
        break;
    }
    default:
        m.quad(Vec3(-0.5f, -0.5f, 0), Vec3(0.5f, -0.5f, 0), Vec3(0.5f, 0.5f, 0),
               Vec3(-0.5f, 0.5f, 0), white, 1.0f);
        m.planarUv(Vec3(-0.5f, -0.5f, 0.0f), Vec3(1.0f, 0.0f, 0.0f), Vec3(0.0f, 1.0f, 0.0f));
        break;
    }
    return m;
}

std::vector<Entry>& entries() {
    static std::vector<Entry> list = [] {
        std::vector<Entry> l;
        const char* names[kBuiltIns] = {"Cube", "Sphere", "Cylinder", "Capsule", "Plane", "Quad"};
        for (int i = 0; i < kBuiltIns; ++i) {
            l.push_back(Entry{names[i], nullptr, [i] { return makeBuiltIn(i); }, 0, -1.0f, {}});
        }
        return l;
    }();
    return list;
}

} // namespace

namespace {

int put(std::string name, std::shared_ptr<const MeshData> mesh, std::function<MeshData()> build) {
    auto& list = entries();
    for (std::size_t i = kBuiltIns; i < list.size(); ++i) {
        if (list[i].name == name) {
            list[i].mesh = std::move(mesh);
            list[i].build = std::move(build);
            list[i].radius = -1.0f;
            ++list[i].revision;
            return static_cast<int>(i);
        }
    }
    list.push_back(Entry{std::move(name), std::move(mesh), std::move(build), 0, -1.0f, {}});
    return static_cast<int>(list.size() - 1);
}

} // namespace

int ModelLibrary::add(std::string name, MeshData mesh) {
    return put(std::move(name), std::make_shared<const MeshData>(std::move(mesh)), nullptr);
}

int ModelLibrary::add(std::string name, std::function<MeshData()> build) {
    return put(std::move(name), nullptr, std::move(build));
}

int ModelLibrary::find(std::string_view name) {
    const auto& list = entries();
    for (std::size_t i = kBuiltIns; i < list.size(); ++i) {
        if (list[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int ModelLibrary::builtIn(MeshKind kind) {
    switch (kind) {
    case MeshKind::Cube:
        return 0;
    case MeshKind::Sphere:
        return 1;
    case MeshKind::Cylinder:
        return 2;
    case MeshKind::Capsule:
        return 3;
    case MeshKind::Plane:
        return 4;
    case MeshKind::Quad:
        return 5;
    case MeshKind::Custom:
        break;
    }
    return -1;
}

const MeshData* ModelLibrary::mesh(int id) {
    auto& list = entries();
    if (id < 0 || id >= static_cast<int>(list.size())) {
        return nullptr;
    }
    Entry& entry = list[static_cast<std::size_t>(id)];
    if (!entry.mesh) {
        entry.mesh = std::make_shared<const MeshData>(entry.build ? entry.build() : MeshData{});
        entry.build = nullptr;
    }
    return entry.mesh.get();
}

int ModelLibrary::revision(int id) {
    const auto& list = entries();
    if (id < 0 || id >= static_cast<int>(list.size())) {
        return 0;
    }
    return list[static_cast<std::size_t>(id)].revision;
}

float ModelLibrary::radius(int id) {
    const MeshData* data = mesh(id);
    if (data == nullptr) {
        return 0.0f;
    }
    Entry& entry = entries()[static_cast<std::size_t>(id)];
    if (entry.radius < 0.0f) {
        float r2 = 0.0f;
        for (const MeshVertex& v : data->vertices()) {
            r2 = std::max(r2, glm::dot(v.position, v.position));
        }
        entry.radius = std::sqrt(r2);
    }
    return entry.radius;
}

void ModelLibrary::setFarModel(int id, int farModel, float belowPixels) {
    auto& list = entries();
    if (id < 0 || id >= static_cast<int>(list.size())) {
        return;
    }
    list[static_cast<std::size_t>(id)].far = Far{farModel, belowPixels};
}

ModelLibrary::Far ModelLibrary::farModel(int id) {
    const auto& list = entries();
    if (id < 0 || id >= static_cast<int>(list.size())) {
        return {};
    }
    return list[static_cast<std::size_t>(id)].far;
}

int ModelLibrary::count() {
    return static_cast<int>(entries().size());
}

} // namespace platform
