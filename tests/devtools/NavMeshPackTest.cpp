/*
 * Bakes triangle soups into packs in a temporary folder, loads the packs back through the engine
 * and queries the navigation mesh that comes out. A test writes content with Put, runs the builder
 * through Build, then checks either the loaded assets or the error text. The same good soup serves
 * the path queries and the level template, whose instantiation makes the mesh the active one.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "devtools/lib/PackBuilder.h"
#include "engine/assets/ResourcePack.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/assets/TemplateInstantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/NavMesh.h"
#include "engine/scene/NavMeshSurface.h"
#include "tests/support/EngineHarness.h"

using namespace KestroEngine;
using namespace KestroDevtools;
namespace fs = std::filesystem;

namespace {

// Two rooms of 4 x 4 joined by a corridor 1 wide; the second room's far half is water (area 4).
const char* const kSoup = R"({
  "vertices": [0,0,0, 0,0,4, 4,0,4, 4,0,0,   4,0,1.5, 4,0,2.5, 8,0,2.5, 8,0,1.5,
               8,0,0, 8,0,4, 12,0,4, 12,0,0,  10,0,0, 10,0,4],
  "triangles": [0,1,2, 0,2,3,  4,5,6, 4,6,7,  8,9,13, 8,13,12,  12,13,10, 12,10,11],
  "areas": [0,0, 0,0, 0,0, 4,4],
  "areaCosts": [1, 1, 2, 1, 3],
  "settings": {"cellSize": 0.1, "cellHeight": 0.05, "agentRadius": 0.2}
})";

// Builds with default options apart from the two folders. The tests below read from out/Android,
// so they rely on that being the default platform.
bool Build(const std::string& content, const std::string& out, std::string& error) {
    PackBuildOptions options;
    options.contentDir = content;
    options.outputDir = out;
    PackBuildResult result;
    return PackBuilder(options).Build(result, error);
}

void Put(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    KestroTest::WriteFile(path, text);
}

TEST(NavMeshPack, SoupsAreBakedIntoNavigationMeshAssets) {
    KestroTest::TempDir dir;
    Put(dir / "content/assets/scenes/level1.kestro3d/Level1.navsoup", kSoup);
    std::string error;
    ASSERT_TRUE(Build(dir / "content", dir / "out", error)) << error;

    auto pack = ResourcePack::LoadFromFile(dir / "out/Android/assets/scenes/level1.kestro3d", &error);
    ASSERT_TRUE(pack) << error;
    EXPECT_EQ(pack->GetAllAssetNames(), std::vector<std::string>{"assets/scenes/level1/level1.navmesh"});
    auto mesh = pack->LoadAsset<NavMesh>("level1", &error);
    ASSERT_TRUE(mesh) << error;
    EXPECT_EQ(mesh->GetAreaCost(4), 3.0f);
    EXPECT_FLOAT_EQ(mesh->data().agentRadius, 0.2f);

    NavMeshPath path;
    // The end lies in the dry half of the second room (x from 8 to 10), so the path has to go
    // through the corridor.
    ASSERT_TRUE(mesh->CalculatePath({1, 0, 2}, {9, 0, 2}, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    EXPECT_NEAR(path.corners().back().x, 9.0f, 0.15f);
    EXPECT_EQ(mesh->AreaAt({11, 0, 2}, 0.5f), 4);
    // A mask of 1 has only bit 0 set, which leaves out area 4. Water begins at x = 10 and the
    // requested end is x = 10.8, so the path stops near 10; the limit of 10.1 allows one 0.1 cell
    // of slack.
    ASSERT_TRUE(mesh->CalculatePath({1, 0, 2}, {10.8f, 0, 2}, 1, path));
    EXPECT_LT(path.corners().back().x, 10.1f) << "water is off the ground mask: the end snaps to the ground";
}

TEST(NavMeshPack, ALevelTemplateNamesItsMeshAndMakesItActive) {
    KestroTest::EngineHarness harness;
    KestroTest::TempDir dir;
    Put(dir / "content/assets/scenes/level1.kestro3d/Level1.navsoup", kSoup);
    Put(dir / "content/assets/scenes/level1.kestro3d/Level1.prefab.json", R"({
      "name": "Level1", "active": true,
      "components": [{"type": "NavMeshSurface", "fields": {"navMesh": {"asset": "level1", "type": "NavMesh"}}}]
    })");
    std::string error;
    ASSERT_TRUE(Build(dir / "content", dir / "out", error)) << error;
    auto pack = ResourcePack::LoadFromFile(dir / "out/Android/assets/scenes/level1.kestro3d", &error);
    ASSERT_TRUE(pack) << error;
    // The mesh and the template share the stem "level1", so the requested type decides which asset
    // is returned.
    auto level = pack->LoadAsset<TemplateAsset>("Level1", &error);
    ASSERT_TRUE(level) << error;
    Ref<SceneObject> object = InstantiateTemplate(*level);
    ASSERT_TRUE(object);
    ASSERT_TRUE(NavMesh::active());
    EXPECT_EQ(NavMesh::active(), object->GetComponent<NavMeshSurface>()->navMesh());
    DestroyImmediate(object.get());
    EXPECT_FALSE(NavMesh::active()) << "leaving with its scene object";
}

TEST(NavMeshPack, ABadSoupStopsTheBuildNamingTheFile) {
    // The first soup has a single vertex, so index 7 is out of range. The last is well formed but
    // wound the opposite way to the good soup: (4,0,0) x (0,0,4) gives (0,-16,0), a normal
    // pointing down, which leaves no floor.
    const std::pair<const char*, const char*> cases[] = {
        {"{\"vertices\": [0, 0, 0], \"triangles\": [0, 0, 7]}", "names vertex 7"},
        {"not json", "not a JSON object"},
        {R"({"vertices": [0,0,0, 4,0,0, 0,0,4], "triangles": [0,1,2]})",
         "nothing in the soup can be walked on"},
    };
    for (const auto& [soup, expected] : cases) {
        KestroTest::TempDir dir;
        Put(dir / "content/assets/scenes/bad.kestro3d/Bad.navsoup", soup);
        std::string error;
        EXPECT_FALSE(Build(dir / "content", dir / "out", error));
        EXPECT_NE(error.find("Bad.navsoup"), std::string::npos) << error;
        EXPECT_NE(error.find(expected), std::string::npos) << error;
        EXPECT_FALSE(fs::exists(dir / "out"));
    }
}

}  // namespace
