// The looks materials can name: the engine's "Lit" (opaque, lit by the sun)
// and "Unlit" (flat colour, may be see-through), and the looks content adds.
// One library per process, like the ModelLibrary; each look has a stable id
// and a revision the back end watches to rebuild its program.
#pragma once

#include "platform/render/Look.h"

#include <string>
#include <string_view>

namespace platform {

class LookLibrary {
public:
    // Adds (or replaces) a named look; answers its id.
    static int add(std::string name, Look look);
    // The id of a named look, or -1.
    static int find(std::string_view name);
    // The look of an id, or null.
    static const Look* look(int id);
    // The name of an id ("" for an unknown id).
    static const std::string& name(int id);
    // Bumped whenever a look is replaced.
    static int revision(int id);
    static int count();

    static constexpr int kLit = 0;
    static constexpr int kUnlit = 1;
};

} // namespace platform
