// A look: how the meshes of one material kind are shaded, as data. The engine
// brings "Lit" and "Unlit"; content registers its own (LookLibrary::add) as it
// registers models, and a material picks one by name (Material::setLook).
//
// The shader texts are GLSL ES 3.00 without the #version line. The back end puts
// a prelude before each:
//  vertex:   in a_position, a_normal, a_color (vec3), a_paint (float), a_uv (vec2);
//            per copy i_color (vec4) and i_params (vec4: x the flash towards white,
//            y, z, w the material's lookParameters);
//            uniform u_viewProjection (mat4), u_camera (vec3), u_time (game seconds),
//            u_realTime (unscaled seconds, wrapped every 10,000);
//            instanceMatrix() (the copy's world matrix), paintedColor() (the vertex
//            colour with the material colour where the model is painted) and
//            flashed(vec3) (the flash applied).
//  fragment: precision mediump float; uniform highp float u_time, u_realTime; out vec4 o_color.
// Each is built a second time with TEXTURED defined for meshes that carry a main
// texture: then the fragment prelude declares sampler2D u_texture and the look is
// expected to sample it at texture coordinates it passes on from a_uv.
#pragma once

#include <string>

namespace platform {

struct Look {
    // Draw order among the looks of a frame: lower first.
    int order = 0;
    // Depth test and depth writes (a ground under everything turns both off and draws first).
    bool depthTest = true;
    bool depthWrite = true;
    // Source-alpha blending (see-through colours); off draws opaque.
    bool blend = false;
    std::string vertexShader;
    std::string fragmentShader;
};

} // namespace platform
