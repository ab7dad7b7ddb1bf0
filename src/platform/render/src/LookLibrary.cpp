// The look registry and the two looks every program has. Lit works its light
// out per vertex so the fragments only interpolate: on a software rasterizer
// at phone resolutions the pixels are the cost.
#include "platform/render/LookLibrary.h"

#include <vector>

namespace platform {

namespace {

// Keeps one process-wide table of named looks, in which a look's id is its index. Entries are
// appended or overwritten in place and nothing here removes one, so an id stays good once handed
// out. Registering a known name again keeps its id and raises its revision, which lets a holder of
// the id notice the change. Queries with an id outside the table answer null, an empty name or 0.
struct Entry {
    std::string name;
    Look look;
    int revision = 0;
};

// Dividing the normal by the squared column lengths before applying the matrix keeps it
// perpendicular under uneven scale: with x scaled by 2, (1, 1, 0) becomes (0.25, 1, 0), then (0.5,
// 1, 0), square to the stretched surface. The 1e-8 floor covers an axis scaled to zero. Normals
// facing away from the camera are flipped, so both sides of a face are lit. Brightness runs from
// 0.48 to 1.10.
const char* const kLitVertex = R"(
out vec4 v_color;
#ifdef TEXTURED
out highp vec2 v_uv;
#endif
const vec3 kSun = normalize(vec3(-0.45, 0.8, -0.35));
void main() {
    mat4 m = instanceMatrix();
    vec4 world = m * vec4(a_position, 1.0);
    vec3 s2 = vec3(dot(m[0].xyz, m[0].xyz), dot(m[1].xyz, m[1].xyz), dot(m[2].xyz, m[2].xyz));
    vec3 n = normalize(mat3(m) * (a_normal / max(s2, vec3(1e-8))));
    if (dot(n, u_camera - world.xyz) < 0.0) n = -n;
    vec3 c = paintedColor() * (0.48 + 0.62 * max(dot(n, kSun), 0.0));
    v_color = vec4(flashed(c), i_color.a);
#ifdef TEXTURED
    v_uv = a_uv;
#endif
    gl_Position = u_viewProjection * world;
}
)";

const char* const kUnlitVertex = R"(
out vec4 v_color;
#ifdef TEXTURED
out highp vec2 v_uv;
#endif
void main() {
    v_color = vec4(flashed(paintedColor()), i_color.a);
#ifdef TEXTURED
    v_uv = a_uv;
#endif
    gl_Position = u_viewProjection * (instanceMatrix() * vec4(a_position, 1.0));
}
)";

// Shared by both looks, so the names and precision of its inputs must match the outputs of both
// vertex shaders, and TEXTURED must be set alike for the two stages.
const char* const kColorFragment = R"(
in vec4 v_color;
#ifdef TEXTURED
in highp vec2 v_uv;
#endif
void main() {
#ifdef TEXTURED
    o_color = v_color * texture(u_texture, v_uv);
#else
    o_color = v_color;
#endif
}
)";

// Built on the first call, so even a registration during static initialisation finds Lit at 0 and
// Unlit at 1.
std::vector<Entry>& entries() {
    static std::vector<Entry> list = [] {
        std::vector<Entry> l;
        Look lit;
        lit.order = 100;
        lit.vertexShader = kLitVertex;
        lit.fragmentShader = kColorFragment;
        l.push_back(Entry{"Lit", lit, 0});
        Look unlit;
        unlit.order = 300;
        unlit.blend = true;
        unlit.vertexShader = kUnlitVertex;
        unlit.fragmentShader = kColorFragment;
        l.push_back(Entry{"Unlit", unlit, 0});
        return l;
    }();
    return list;
}

} // namespace

int LookLibrary::add(std::string name, Look look) {
    auto& list = entries();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].name == name) {
            list[i].look = std::move(look);
            ++list[i].revision;
            return static_cast<int>(i);
        }
    }
    list.push_back(Entry{std::move(name), std::move(look), 0});
    return static_cast<int>(list.size() - 1);
}

int LookLibrary::find(std::string_view name) {
    const auto& list = entries();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The pointer leads into the vector, and adding a new name may move the entries: keep the id, not
// the pointer.
const Look* LookLibrary::look(int id) {
    const auto& list = entries();
    if (id < 0 || id >= static_cast<int>(list.size())) {
        return nullptr;
    }
    return &list[static_cast<std::size_t>(id)].look;
}

const std::string& LookLibrary::name(int id) {
    static const std::string none;
    const auto& list = entries();
    if (id < 0 || id >= static_cast<int>(list.size())) {
        return none;
    }
    return list[static_cast<std::size_t>(id)].name;
}

int LookLibrary::revision(int id) {
    const auto& list = entries();
    if (id < 0 || id >= static_cast<int>(list.size())) {
        return 0;
    }
    return list[static_cast<std::size_t>(id)].revision;
}

int LookLibrary::count() {
    return static_cast<int>(entries().size());
}

} // namespace platform
