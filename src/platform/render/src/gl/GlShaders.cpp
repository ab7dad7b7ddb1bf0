// The shader texts. Colour is worked out per vertex wherever it can be, so
// the fragments only interpolate: on a software rasterizer at phone
// resolutions the pixels are the cost.
#include "GlShaders.h"

namespace platform {

// Put before every look's shaders (Look.h tells what they may use).
const char* const GlShaders::kLookVertexPrelude = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec3 a_color;
layout(location = 3) in float a_paint;
layout(location = 4) in vec4 i_m0;
layout(location = 5) in vec4 i_m1;
layout(location = 6) in vec4 i_m2;
layout(location = 7) in vec4 i_m3;
layout(location = 8) in vec4 i_color;
layout(location = 9) in vec4 i_params;
layout(location = 10) in vec2 a_uv;
uniform mat4 u_viewProjection;
uniform vec3 u_camera;
uniform float u_time;
uniform float u_realTime;
mat4 instanceMatrix() { return mat4(i_m0, i_m1, i_m2, i_m3); }
vec3 paintedColor() { return mix(a_color, i_color.rgb * a_color, a_paint); }
vec3 flashed(vec3 c) { return mix(c, vec3(1.0, 0.96, 0.85), i_params.x); }
#line 1
)";

const char* const GlShaders::kLookFragmentPrelude = R"(
precision mediump float;
uniform highp float u_time;
uniform highp float u_realTime;
#ifdef TEXTURED
uniform sampler2D u_texture;
#endif
out vec4 o_color;
#line 1
)";

const char* const GlShaders::kFlatVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
uniform mat4 u_viewProjection;
out vec4 v_color;
void main() {
    v_color = a_color;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

const char* const GlShaders::kFlatFragment = R"(#version 300 es
precision mediump float;
in vec4 v_color;
out vec4 o_color;
void main() { o_color = v_color; }
)";

// a_point.w is a size in world units, and dividing by the clip-space w shrinks it with distance:
// size 0.5 at 800 pixels per unit and w 10 gives 40 pixels. The floor of 0.01 keeps the divisor
// positive for points at or behind the camera.
const char* const GlShaders::kPointVertex = R"(#version 300 es
layout(location = 0) in vec4 a_point;
layout(location = 1) in vec4 a_color;
uniform mat4 u_viewProjection;
uniform float u_pixelsPerUnit;
out vec4 v_color;
void main() {
    v_color = a_color;
    gl_Position = u_viewProjection * vec4(a_point.xyz, 1.0);
    gl_PointSize = clamp(a_point.w * u_pixelsPerUnit / max(gl_Position.w, 0.01), 1.0, 255.0);
}
)";

// Rounds the square point: d is 0 at the centre, 1 at the middle of a side and about 1.41 in a
// corner. Alpha is full up to 0.6, half at 0.8 and zero from 1.0 on.
const char* const GlShaders::kPointFragment = R"(#version 300 es
precision mediump float;
in vec4 v_color;
out vec4 o_color;
void main() {
    float d = length(gl_PointCoord - vec2(0.5)) * 2.0;
    float a = 1.0 - smoothstep(0.6, 1.0, d);
    o_color = vec4(v_color.rgb, v_color.a * a);
}
)";

// Positions share the unit of u_screen: on an 800 x 600 screen (400, 300) lands in the middle and
// (0, 0) at clip (-1, -1), the bottom left, so y grows upwards.
const char* const GlShaders::kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_local;
layout(location = 4) in vec2 a_half;
layout(location = 5) in vec2 a_shape;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_local;
out vec2 v_half;
out vec2 v_shape;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_local = a_local;
    v_half = a_half;
    v_shape = a_shape;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// v_shape.y selects glyph coverage from the atlas's red channel or a rounded box. For the box, d
// is the signed distance to the outline, negative inside, and alpha fades over one unit around it.
// With half size (50, 20) and radius 8, the point (50, 0) gives q = (8, -12), d = 0 and alpha 0.5;
// the corner (50, 20) gives d of about 3.3 and alpha 0. The radius is capped at the smaller half
// size.
const char* const GlShaders::kUiFragment = R"(#version 300 es
precision highp float;
in vec2 v_uv;
in vec4 v_color;
in vec2 v_local;
in vec2 v_half;
in vec2 v_shape;
uniform sampler2D u_atlas;
out vec4 o_color;
void main() {
    float alpha;
    if (v_shape.y > 0.5) {
        alpha = texture(u_atlas, v_uv).r;
    } else {
        float r = min(v_shape.x, min(v_half.x, v_half.y));
        vec2 q = abs(v_local) - (v_half - vec2(r));
        float d = length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - r;
        alpha = clamp(0.5 - d, 0.0, 1.0);
    }
    o_color = vec4(v_color.rgb, v_color.a * alpha);
}
)";

// The order is fixed: GLSL ES wants #version on the very first line, and the define must precede
// the prelude, which tests it.
std::string GlShaders::look(const char* prelude, const std::string& body, bool textured) {
    std::string source = "#version 300 es\n";
    if (textured) {
        source += "#define TEXTURED 1\n";
    }
    source += prelude;
    source += body;
    return source;
}

} // namespace platform
