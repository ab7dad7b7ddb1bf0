// The meshes renderers can name: the built-in shapes of MeshKind and the
// models content builds in code and registers by name.
// One library per process, not safe from two threads at once; models are immutable once added, and
// each has a stable id and a revision; a back end gets its vertices once per revision. A mesh is
// made the first time it is asked for: a run that draws nothing (headless) never makes one.
#pragma once

#include "platform/render/MeshData.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

enum class MeshKind;

class ModelLibrary {
public:
    // Adds (or replaces) a named model; answers its id.
    static int add(std::string name, MeshData mesh);
    // The same, with the mesh made by build when it is first asked for.
    static int add(std::string name, std::function<MeshData()> build);
    // The id of a named model, or -1.
    static int find(std::string_view name);
    // The id of a built-in shape (Custom has none: -1).
    static int builtIn(MeshKind kind);
    // The mesh of an id (null for an unknown id); made now if it was not yet.
    static const MeshData* mesh(int id);
    // Bumped whenever a model is replaced, so that uploaded copies are refreshed.
    static int revision(int id);
    // The largest distance of a vertex from the model's origin (0 for an unknown id).
    static float radius(int id);

    // A level of detail for a model drawn in many copies: a copy whose model is
    // smaller on the screen than belowPixels across draws farModel instead.
    // A farModel of -1 takes it away; kNothing draws nothing there (a part
    // that a neighbour's far model already carries).
    static constexpr int kNothing = -2;
    static void setFarModel(int id, int farModel, float belowPixels);
    struct Far {
        int model = -1;
        float belowPixels = 0.0f;
    };
    static Far farModel(int id);
    static int count();
};

} // namespace platform
