// The sea's swell is worked out per vertex over the plane's grid, so its
// fragments only interpolate; the dashes need the fragment for their edges.
#include "content/Looks.h"

#include "platform/render/LookLibrary.h"

namespace content {

namespace {

// Four travelling waves on the real clock (the sea moves while the game is paused).
const char* const kSeaVertex = R"(
out vec4 v_color;
void main() {
    vec4 world = instanceMatrix() * vec4(a_position, 1.0);
    vec2 p = world.xz;
    float t = u_realTime;
    float h = sin(dot(p, vec2(0.35, 0.12)) + t * 0.7)
            + 0.6 * sin(dot(p, vec2(-0.18, 0.41)) - t * 0.9)
            + 0.35 * sin(dot(p, vec2(0.77, -0.53)) + t * 1.4)
            + 0.2 * sin(dot(p, vec2(-1.3, -1.1)) + t * 2.1);
    vec3 c = mix(vec3(0.05, 0.27, 0.44), vec3(0.10, 0.40, 0.56), 0.5 + 0.2 * h) * paintedColor();
    c += vec3(0.07, 0.09, 0.10) * smoothstep(1.45, 1.95, h);
    v_color = vec4(flashed(c), i_color.a);
    gl_Position = u_viewProjection * world;
}
)";

const char* const kSeaFragment = R"(
in vec4 v_color;
void main() { o_color = v_color; }
)";

const char* const kDashesVertex = R"(
out vec4 v_color;
out highp float v_along;
out float v_flow;
void main() {
    mat4 m = instanceMatrix();
    v_color = vec4(flashed(paintedColor()), i_color.a);
    v_along = a_position.x * length(m[0].xyz);
    v_flow = i_params.y;
    gl_Position = u_viewProjection * (m * vec4(a_position, 1.0));
}
)";

const char* const kDashesFragment = R"(
in vec4 v_color;
in highp float v_along;
in float v_flow;
void main() {
    float phase = fract((v_along - v_flow * u_time) / 0.9);
    vec3 c = phase < 0.55 ? min(v_color.rgb * 1.25 + 0.08, vec3(1.0)) : v_color.rgb * 0.55;
    o_color = vec4(c, v_color.a);
}
)";

} // namespace

void registerLooks() {
    if (platform::LookLibrary::find(kSeaLook) >= 0) {
        return;
    }
    // Under everything, writing no depth, so nothing z-fights it.
    platform::Look sea;
    sea.order = 0;
    sea.depthTest = false;
    sea.depthWrite = false;
    sea.vertexShader = kSeaVertex;
    sea.fragmentShader = kSeaFragment;
    platform::LookLibrary::add(kSeaLook, sea);
    // After the solid meshes, before the see-through ones.
    platform::Look dashes;
    dashes.order = 200;
    dashes.vertexShader = kDashesVertex;
    dashes.fragmentShader = kDashesFragment;
    platform::LookLibrary::add(kDashesLook, dashes);
}

int seaLook() {
    registerLooks();
    return platform::LookLibrary::find(kSeaLook);
}

int dashesLook() {
    registerLooks();
    return platform::LookLibrary::find(kDashesLook);
}

} // namespace content
