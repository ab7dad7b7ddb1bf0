// The GLSL ES 3.00 texts of the GL back end: the prelude put before every
// look's shaders (Look.h says what it offers) and the programs of the trails
// and lines, the particles and the UI.
#pragma once

#include <string>

namespace platform {

class GlShaders {
public:
    static const char* const kLookVertexPrelude;
    static const char* const kLookFragmentPrelude;
    static const char* const kFlatVertex;
    static const char* const kFlatFragment;
    static const char* const kPointVertex;
    static const char* const kPointFragment;
    static const char* const kUiVertex;
    static const char* const kUiFragment;

    // A look's shader: the version line, TEXTURED when asked, the prelude, the look's text.
    static std::string look(const char* prelude, const std::string& body, bool textured);
};

} // namespace platform
