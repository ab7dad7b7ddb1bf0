// The model library makes a model's mesh when it is first asked for, once; a
// replaced model is made anew from its new maker and its revision moves on.
#include "platform/render/ModelLibrary.h"
#include "platform/render/MeshRenderer.h"

#include <gtest/gtest.h>

using platform::MeshData;
using platform::ModelLibrary;
using platform::Vec3;

namespace {

// The triangles all coincide, as only their number matters: the count tells which maker a mesh
// came from.
MeshData triangles(int n) {
    MeshData m;
    for (int i = 0; i < n; ++i) {
        m.triangle(Vec3(0.0f), Vec3(1.0f, 0.0f, 0.0f), Vec3(0.0f, 0.0f, 1.0f), Vec3(1.0f), 1.0f);
    }
    return m;
}

} // namespace

TEST(ModelLibraryTest, AModelIsMadeWhenFirstAskedForAndOnlyOnce) {
    int made = 0;
    // The maker counts its runs, which separates registering a model from building it.
    const int id = ModelLibrary::add("Lazy Test Model", [&made] {
        ++made;
        return triangles(2);
    });
    EXPECT_EQ(ModelLibrary::find("Lazy Test Model"), id);
    EXPECT_EQ(made, 0) << "adding or finding a model does not make it";
    const MeshData* mesh = ModelLibrary::mesh(id);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->triangleCount(), 2u);
    // The same pointer comes back, so the mesh is kept after the first request and the maker does
    // not run again.
    EXPECT_EQ(ModelLibrary::mesh(id), mesh);
    EXPECT_EQ(made, 1);
}

TEST(ModelLibraryTest, AReplacedModelIsMadeFromItsNewMakerUnderTheSameId) {
    // The library is reached through static calls and is shared by the tests in this process, so
    // each test uses a model name of its own.
    const int id = ModelLibrary::add("Replaced Test Model", triangles(1));
    // Asking for the mesh now puts a built one in place, so the later checks prove that replacing
    // the model discards it.
    ASSERT_EQ(ModelLibrary::mesh(id)->triangleCount(), 1u);
    const int revision = ModelLibrary::revision(id);
    EXPECT_EQ(ModelLibrary::add("Replaced Test Model", [] { return triangles(3); }), id);
    EXPECT_EQ(ModelLibrary::revision(id), revision + 1);
    EXPECT_EQ(ModelLibrary::mesh(id)->triangleCount(), 3u);
    // Finished mesh data can replace a maker as well, and the id still holds.
    EXPECT_EQ(ModelLibrary::add("Replaced Test Model", triangles(4)), id);
    EXPECT_EQ(ModelLibrary::mesh(id)->triangleCount(), 4u);
}

TEST(ModelLibraryTest, BuiltInShapesAreThereOnFirstUseAndUnknownIdsAreNone) {
    const MeshData* cube = ModelLibrary::mesh(ModelLibrary::builtIn(platform::MeshKind::Cube));
    ASSERT_NE(cube, nullptr);
    // Six faces of two triangles each.
    EXPECT_EQ(cube->triangleCount(), 12u);
    const MeshData* plane = ModelLibrary::mesh(ModelLibrary::builtIn(platform::MeshKind::Plane));
    ASSERT_NE(plane, nullptr);
    // A grid of 64 by 64 cells with two triangles per cell, 8192 in all.
    EXPECT_EQ(plane->triangleCount(), 64u * 64u * 2u);
    EXPECT_EQ(ModelLibrary::mesh(-1), nullptr);
    // Ids run from 0 to count() - 1, so count() itself is the first unused one.
    EXPECT_EQ(ModelLibrary::mesh(ModelLibrary::count()), nullptr);
    // A failed find gives -1, which mesh() answers with null, so the two calls can be chained and
    // checked once.
    EXPECT_EQ(ModelLibrary::find("No Such Model"), -1);
}
