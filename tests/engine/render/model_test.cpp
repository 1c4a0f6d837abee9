/*
 * Follows a model from JSON text to a tree of game objects. ModelData::Parse turns the text into
 * parts and shapes or throws a ContentError; ModelLibrary finds and caches model files under the
 * content root by key; PrimitiveModel builds a tree of pivots and mesh renderers from one. The
 * root and the cache are shared by the whole process, so ModelFixture points them at a temporary
 * folder and puts them back afterwards. The last test reads the content root it finds in place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelData.h"
#include "engine/render/PrimitiveModel.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Log.h"

namespace eng {
namespace {

// Covers a colour by palette name, by hex and left out, a palette entry given as an array, and a
// part without shapes (Neck). It has four parts and four shapes, numbers the tests below rely on.
const char* kTinyDino = R"({
  "palette": {"skin": "#336699", "eye": [0, 0, 0]},
  "scale": 2,
  "parts": [
    {"name": "Body", "position": [0, 1, 0],
     "shapes": [{"shape": "capsule", "size": [1, 2, 1], "rotation": [90, 0, 0], "color": "skin"},
                {"shape": "cone", "size": [0.2, 0.4, 0.2], "offset": [0, 0.6, 0], "color": "#ff0000"}],
     "children": [
       {"name": "Neck", "position": [0, 0.3, -0.9], "rotation": [-30, 0, 0],
        "children": [{"name": "Head", "position": [0, 0.6, 0],
                      "shapes": [{"shape": "sphere", "size": [0.5, 0.5, 0.5], "color": "eye"}]}]},
       {"name": "LegFL", "position": [-0.3, -0.5, -0.5], "shapes": [{"shape": "cylinder", "size": [0.2, 0.5, 0.2], "offset": [0, -0.25, 0]}]}
     ]}
  ]
})";

TEST(ModelDataTest, ParsesPartsShapesAndPalette) {
  ModelData m = ModelData::Parse(Json::parse(kTinyDino), "tiny", "tiny.json");
  // Depth first, each parent before its children: Head, inside Neck, comes before Neck's sibling
  // LegFL.
  EXPECT_EQ(m.PartNames(), (std::vector<std::string>{"Body", "Neck", "Head", "LegFL"}));
  EXPECT_FLOAT_EQ(m.scale, 2);
  const ModelPart& body = m.parts[0];
  ASSERT_EQ(body.shapes.size(), 2u);
  EXPECT_EQ(body.shapes[0].kind, ShapeKind::Capsule);
  // The palette maps skin to #336699, whose blue is 153 / 255 = 0.6.
  EXPECT_NEAR(body.shapes[0].color.b, 0x99 / 255.0f, 1e-4f);
  EXPECT_EQ(body.shapes[1].kind, ShapeKind::Cone);
  EXPECT_EQ(body.shapes[1].color, Color(1, 0, 0, 1));
  // Three numbers are enough for a palette colour; alpha becomes 1.
  EXPECT_EQ(body.children[0].children[0].shapes[0].color, Color(0, 0, 0, 1));
  EXPECT_EQ(body.children[1].shapes[0].color, Color::White()) << "no colour means white";
}

TEST(ModelDataTest, MalformedModelsNameTheFileAndField) {
  // Each document is valid JSON, so the failure has to come from Parse. The field is the path to
  // the fault with indexes from zero, and says is a piece of the explanation.
  struct Case {
    const char* doc;
    const char* field;
    const char* says;
  } cases[] = {
      {R"({"parts": []})", "parts", "non-empty"},
      {R"({"parts": [{"name": "Body"}], "colour": 1})", "colour", "unknown field"},
      {R"({"parts": [{"shapes": []}]})", "parts[0].name", "needs a name"},
      {R"({"parts": [{"name": "A", "children": [{"name": "A"}]}]})", "parts[0].children[0].name", "used twice"},
      {R"({"parts": [{"name": "A", "shapes": [{"shape": "torus"}]}]})", "parts[0].shapes[0].shape", "torus"},
      {R"({"parts": [{"name": "A", "shapes": [{"shape": "box", "size": [1, 0, 1]}]}]})", "parts[0].shapes[0].size",
       "above zero"},
      {R"({"parts": [{"name": "A", "shapes": [{"shape": "box", "color": "skin"}]}]})", "parts[0].shapes[0].color",
       "no palette colour named 'skin'"},
      {R"({"palette": {"skin": "green"}, "parts": [{"name": "A"}]})", "palette.skin", "colour"},
      {R"({"scale": 0, "parts": [{"name": "A"}]})", "scale", "above zero"},
      {R"({"parts": [{"name": "A", "position": [1, 2]}]})", "parts[0].position", "3 numbers"},
  };
  for (const Case& c : cases) {
    try {
      ModelData::Parse(Json::parse(c.doc), "bad", "models/bad.json");
      // Reached only when Parse did not throw. An exception of another type would pass the catch
      // below and fail the test.
      ADD_FAILURE() << "accepted: " << c.doc;
    } catch (const ContentError& e) {
      std::string msg = e.what();
      EXPECT_NE(msg.find("models/bad.json"), std::string::npos) << msg;
      EXPECT_NE(msg.find(c.field), std::string::npos) << msg;
      EXPECT_NE(msg.find(c.says), std::string::npos) << msg;
    }
  }
}

TEST(ModelDataTest, KeysStayInsideTheModelsFolder) {
  for (const char* good : {"dinos/raptor", "rock", "props/a_b-c"}) EXPECT_TRUE(IsValidModelKey(good)) << good;
  // The last two would still lead to a file inside the folder, but empty and dot segments are
  // refused like the rest.
  for (const char* bad : {"", "/etc/passwd", "../secrets", "dinos/../../x", "a\\b", "dinos//raptor", "./rock"})
    EXPECT_FALSE(IsValidModelKey(bad)) << bad;
}

// A content folder of its own, with one model in it.
struct ModelFixture : ::testing::Test {
  // The folder name carries the process id, so test processes running side by side do not share
  // files. The old root is kept for TearDown.
  std::filesystem::path dir, oldRoot;
  World world;
  void SetUp() override {
    oldRoot = Content::Root();
    dir = std::filesystem::temp_directory_path() / ("render_models_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "models/test");
    std::ofstream(dir / "models/test/tiny.json") << kTinyDino;
    std::ofstream(dir / "models/test/broken.json") << "{ not json";
    Content::SetRoot(dir);
    // The cache has to be emptied whenever the root changes, or a model read under the old root
    // could be returned for the same key under the new one.
    ModelLibrary::ClearCache();
  }
  void TearDown() override {
    Content::SetRoot(oldRoot);
    ModelLibrary::ClearCache();
    std::filesystem::remove_all(dir);
  }
};

TEST_F(ModelFixture, BuildsNamedPivotsWithShapesAtAwake) {
  GameObject* go = world.CreateGameObject("Dino");
  // Set before the build, because the built parts take their layer from this object.
  go->SetLayer(5);
  auto* model = go->AddComponent<PrimitiveModel>();
  model->model = "test/tiny";
  // Building on request lets the tree be checked without stepping the world.
  ASSERT_TRUE(model->EnsureBuilt());
  Transform* head = model->FindPart("Head");
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->parent(), model->FindPart("Neck"));
  EXPECT_EQ(model->FindPart("Missing"), nullptr);
  // The head sits where the file puts it, scaled with the model.
  Vec3 expected = Vec3(0, 1, 0) + Vec3(0, 0.3f, -0.9f) + QuatFromEuler({-30, 0, 0}) * Vec3(0, 0.6f, 0);
  // The neck's -30 degrees turns the head's offset (0, 0.6, 0) into about (0, 0.52, -0.3). The sum
  // is (0, 1.82, -1.2), and the model scale of 2 applies to all of it: (0, 3.64, -2.4).
  EXPECT_NEAR(glm::length(head->position() - expected * 2.0f), 0, 1e-4f);
  auto renderers = go->GetComponentsInChildren<MeshRenderer>();
  // One renderer for each shape: capsule, cone, sphere and cylinder. The neck has a pivot but no
  // renderer.
  EXPECT_EQ(renderers.size(), 4u);
  for (MeshRenderer* r : renderers) EXPECT_EQ(r->gameObject()->layer(), 5);
  EXPECT_EQ(world.Service<Renderer>().models().size(), 1u);
  // Turning a pivot carries its shapes along.
  Transform* leg = model->FindPart("LegFL");
  Vec3 before = leg->GetChild(0)->position();
  leg->SetLocalEulerAngles({45, 0, 0});
  // The shape hangs 0.25 * 2 = 0.5 below the pivot, so a turn of 45 degrees moves it about 0.38.
  EXPECT_GT(glm::length(leg->GetChild(0)->position() - before), 0.1f);
}

TEST_F(ModelFixture, MissingOrBrokenModelLogsAndBuildsNothing) {
  struct Case {
    const char* key;
    const char* logged;
  } cases[] = {{"test/none", "no model 'test/none'"}, {"test/broken", "broken.json"}, {"../x", "invalid model key"}};
  for (const Case& c : cases) {
    // A fresh capture for each case, so the count starts from zero.
    LogCapture log;
    GameObject* go = world.CreateGameObject("Dino");
    auto* model = go->AddComponent<PrimitiveModel>();
    model->model = c.key;
    EXPECT_FALSE(model->EnsureBuilt());
    // The second call must fail without logging again; otherwise a bad model would repeat its
    // error at each attempt.
    EXPECT_FALSE(model->EnsureBuilt());
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1) << c.key;
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged)) << c.key;
    // A failed build leaves no partial tree under the object.
    EXPECT_EQ(go->transform().childCount(), 0);
  }
}

TEST_F(ModelFixture, RebuildReplacesTheTree) {
  GameObject* go = world.CreateGameObject("Dino");
  auto* model = go->AddComponent<PrimitiveModel>();
  model->model = "test/tiny";
  ASSERT_TRUE(model->EnsureBuilt());
  GameObject* first = model->modelRoot();
  ASSERT_TRUE(model->Rebuild("test/tiny"));
  // The old root still exists until the step below, so it can be compared and asked for its state
  // here but not after the step.
  EXPECT_NE(model->modelRoot(), first);
  EXPECT_FALSE(first->activeInHierarchy()) << "the old tree is gone at once";
  world.Step(0.02f);
  // The step removes the old tree, leaving only the new one.
  EXPECT_EQ(go->transform().childCount(), 1);
  EXPECT_NE(model->FindPart("Head"), nullptr);
}

// Every model shipped with the game loads, and each kind has the pivots
// its animations turn.
TEST(ShippedModelsTest, EveryModelLoadsWithItsPivots) {
  ModelLibrary::ClearCache();
  auto keys = ModelLibrary::Keys();
  // With no keys the loop below would pass without checking anything.
  ASSERT_FALSE(keys.empty()) << "content/models is empty";
  const std::vector<std::string> walkers{"Body", "Neck", "Head", "Jaw", "Tail"};
  for (const auto& key : keys) {
    std::string error;
    const ModelData* m = ModelLibrary::Find(key, error);
    ASSERT_NE(m, nullptr) << error;
    auto names = m->PartNames();
    auto has = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) != names.end(); };
    // Flying and swimming dinos need the same pivots as the rest. Only the back legs are required,
    // and models outside these two folders just have to load.
    if (key.starts_with("dinos/")) {
      for (const auto& n : walkers) EXPECT_TRUE(has(n)) << key << " lacks " << n;
      EXPECT_TRUE(has("LegBL") && has("LegBR")) << key;
    } else if (key.starts_with("humans/")) {
      for (const char* n : {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR"})
        EXPECT_TRUE(has(n)) << key << " lacks " << n;
    }
  }
  // The loop above sees only files that exist, so a deleted model is noticed only by this list.
  for (const char* expected :
       {"dinos/brachio", "dinos/raptor", "dinos/trex", "dinos/stego", "dinos/trike", "dinos/ptero", "dinos/plesio",
        "humans/villain", "humans/villager", "props/tree", "props/rock", "props/fence", "props/pen", "props/house"})
    EXPECT_TRUE(ModelLibrary::Exists(expected)) << expected;
}

}  // namespace
}  // namespace eng
