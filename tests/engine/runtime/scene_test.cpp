/*
 * Loads scenes, templates and data files written as JSON into a temporary content folder and
 * checks the objects, fields, references and errors that result. The small component and asset
 * types list their JSON keys in Reflect, and SetUp registers them by name so that a "type" entry
 * in the text can create them. Tests write a file, load it through SceneManager, Instantiate or
 * AssetDatabase, and look the outcome up in the World. The common rule is that a failed load
 * reports a ContentError or a logged error and leaves the world and the asset database as they
 * were.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/runtime/Runtime.h"

using namespace eng;

namespace {

enum class Temper { NORMAL, COWARD, AGGRESSIVE };

// Serves as a nested field of Mover. A key missing from the JSON keeps the default given here, so
// speed stays 1 when only hp is set.
struct Stats {
  int hp = 0;
  float speed = 1;
  static void Reflect(FieldList<Stats>& f) { f.Field("hp", &Stats::hp).Field("speed", &Stats::speed); }
};

struct Species : Asset {
  std::string displayName;
  static void Reflect(FieldList<Species>& f) { f.Field("displayName", &Species::displayName); }
};

// Holds one field of each kind the loader has to fill: number, enum, nested struct, list, object
// reference, asset reference and event.
struct Mover : Component {
  float speed = 0;
  Temper temper = Temper::NORMAL;
  Stats stats;
  std::vector<int> table;
  Handle<GameObject> target;
  AssetRef<Species> species;
  SceneEvent onDeath;
  int pinged = 0;
  bool awakeSawTarget = false;
  // Records whether the reference was already bound when Awake ran, which later tests rely on.
  void Awake() override { awakeSawTarget = static_cast<bool>(target); }
  void Ping() { ++pinged; }
  // The strings are the keys accepted in a scene file; any other key is an error. Callable makes
  // Ping available by name to events such as onDeath.
  static void Reflect(FieldList<Mover>& f) {
    f.Field("speed", &Mover::speed)
        .Field("temper", &Mover::temper)
        .Field("stats", &Mover::stats)
        .Field("table", &Mover::table)
        .Field("target", &Mover::target)
        .Field("species", &Mover::species)
        .Field("onDeath", &Mover::onDeath)
        .Callable("Ping", &Mover::Ping);
  }
};

struct Keeper : Component {
  static Handle<Keeper> instance;
  void Awake() override { ClaimPersistentSingleton(this, instance); }
};
Handle<Keeper> Keeper::instance;

}  // namespace

// The names stand in the same order as the enumerators; keep the two lists in step when adding a
// value.
DINO_ENUM_NAMES(Temper, "NORMAL", "COWARD", "AGGRESSIVE")

namespace {

struct SceneFixture : ::testing::Test {
  std::filesystem::path root;
  std::filesystem::path oldRoot;
  World world;

  void SetUp() override {
    ComponentRegistry::Register<Mover>("Mover");
    ComponentRegistry::Register<Keeper>("Keeper");
    AssetRegistry::Register<Species>("Species");
    oldRoot = Content::Root();
    // The process id keeps test processes running side by side out of each other's folders. A
    // leftover folder with the same name is removed before use.
    root = std::filesystem::temp_directory_path() / ("dino_scene_test_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "templates");
    std::filesystem::create_directories(root / "data");
    Content::SetRoot(root);
    // The cache outlasts a single test, so a template of the same name from an earlier folder
    // could otherwise be handed out.
    Templates::ClearCache();
    Write("data/species.json", R"([{"type": "Species", "id": "raptor", "displayName": "Raptor"}])");
    // Has to follow the write above. It makes "raptor" known, which the scenes refer to and the
    // duplicate test collides with.
    world.Service<AssetDatabase>().LoadDirectory(root / "data");
  }
  void TearDown() override {
    // The handle is static, so it is emptied here to let the next test's Keeper make a fresh
    // claim.
    Keeper::instance = nullptr;
    Content::SetRoot(oldRoot);
    Templates::ClearCache();
    std::filesystem::remove_all(root);
  }
  // The temporary stream closes at the end of the statement, so the file is complete before any
  // loader opens it. It doesn't create folders; the three subfolders come from SetUp.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
  // Returns the message of the ContentError, or an empty string if the scene loaded. Other
  // exception types pass through and fail the test.
  std::string LoadError(const std::string& sceneText) {
    Write("scenes/bad.json", sceneText);
    try {
      SceneManager::Get().LoadSceneNow("bad");
    } catch (const ContentError& e) {
      return e.what();
    }
    return "";
  }
};

// The dino's event refers to its own id, and its target to another object's id. Stats gives only
// hp, to show that the other default survives.
const char* kGoodScene = R"({
  "name": "Field",
  "objects": [
    {"id": "keeper", "name": "Keeper", "components": [{"type": "Keeper"}]},
    {"id": "goal", "name": "Goal", "position": [1, 2, 3]},
    {"id": "dino", "name": "Dino", "tag": "Enemy",
     "components": [{"type": "Mover", "speed": 2.5, "temper": "COWARD", "stats": {"hp": 90},
                     "table": [1, 2, 3], "target": {"ref": "goal"}, "species": "raptor",
                     "onDeath": [{"ref": "dino", "method": "Ping"}]}],
     "children": [{"name": "Head", "position": [0, 1, 0]}]}
  ]
})";

}  // namespace

TEST_F(SceneFixture, LoadsObjectsFieldsReferencesAndAssets) {
  Write("scenes/field.json", kGoodScene);
  // The scene is asked for by the "name" inside the file, "Field", and not by the file name
  // field.json.
  SceneManager::Get().LoadSceneNow("Field");
  GameObject* dino = world.Find("Dino");
  ASSERT_NE(dino, nullptr);
  auto* m = dino->GetComponent<Mover>();
  ASSERT_NE(m, nullptr);
  EXPECT_FLOAT_EQ(m->speed, 2.5f);
  EXPECT_EQ(m->temper, Temper::COWARD);
  EXPECT_EQ(m->stats.hp, 90);
  EXPECT_FLOAT_EQ(m->stats.speed, 1.0f);  // untouched default
  EXPECT_EQ(m->table, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(m->target.get(), world.Find("Goal"));
  EXPECT_TRUE(m->awakeSawTarget);  // Awake runs after binding
  ASSERT_TRUE(m->species);
  EXPECT_EQ(m->species->displayName, "Raptor");
  // Calls Ping on the Mover of the referenced object, here the same component that owns the event.
  m->onDeath.Invoke();
  EXPECT_EQ(m->pinged, 1);
  EXPECT_EQ(dino->tag(), "Enemy");
  EXPECT_NE(dino->transform().Find("Head"), nullptr);
  EXPECT_EQ(SceneManager::Get().activeSceneName(), "Field");
}

TEST_F(SceneFixture, BrokenContentNamesFileObjectAndField) {
  struct Case {
    const char* scene;
    std::vector<const char*> mustMention;
  };
  // Each entry pairs a broken scene with texts the message must contain, so an author can find the
  // spot. The large numbers fail at different stages: 1e400 is too big even for a double and fails
  // in parsing, while 1e300 and 1e39 parse but exceed a float's range of about 3.4e38.
  Case cases[] = {
      {R"({"objects": [{"name": "Dino", "components": [{"type": "Mover", "speeed": 1}]}]})",
       {"content/scenes/bad.json", "Dino", "Mover", "speeed", "unknown field"}},
      {R"({"objects": [{"name": "Dino", "components": [{"type": "Mover", "target": {"ref": "nobody"}}]}]})",
       {"bad.json", "'target'", "nobody"}},
      {R"({"objects": [{"name": "Dino", "components": [{"type": "Mover", "species": "trex"}]}]})",
       {"'species'", "trex"}},
      {R"({"objects": [{"name": "Dino", "components": [{"type": "Mover", "temper": "ANGRY"}]}]})",
       {"'temper'", "ANGRY"}},
      {R"({"objects": [{"name": "Dino", "components": [{"type": "Mover", "speed": "fast"}]}]})", {"'speed'", "number"}},
      {R"({"objects": [{"name": "Dino", "components": [{"type": "Flier"}]}]})", {"Flier", "unknown component"}},
      {R"({"objects": [{"name": "Dino", "template": "nope"}]})", {"'template'", "nope"}},
      {R"({"objects": [{"name": "Dino", "colour": 1}]})", {"'colour'", "unknown object key"}},
      {R"({"objects": [)", {"bad.json", "malformed JSON"}},
      // Values of the wrong kind where the loader itself reads them.
      {R"({"objects": [{"name": 7}]})", {"bad.json", "'name'", "expected a string"}},
      {R"({"name": 7, "objects": []})", {"bad.json", "'name'", "expected a string"}},
      {R"({"objects": [{"id": "d", "name": "Dino", "components": [{"type": "Mover",
          "onDeath": [{"ref": "d", "method": "Ping", "component": 3}]}]}]})",
       {"bad.json", "Dino", "'onDeath'", "component"}},
      {R"({"objects": [{"name": "Dino", "components": [{"type": "Mover", "speed": 1e400}]}]})",
       {"bad.json", "overflow"}},
      {R"({"objects": [{"name": "Dino", "components": [{"type": "Mover", "stats": {"speed": 1e300}}]}]})",
       {"'stats.speed'", "out of range"}},
      {R"({"objects": [{"name": "Dino", "position": [0, 1e39, 0]}]})", {"'position'", "out of range"}},
  };
  for (const Case& c : cases) {
    std::string err = LoadError(c.scene);
    for (const char* needle : c.mustMention) EXPECT_NE(err.find(needle), std::string::npos) << err << " / " << needle;
    EXPECT_TRUE(world.objects().empty()) << "a failed load leaves nothing behind";
  }
}

// Nesting deep enough to run the loaders' recursion out of stack is refused
// with an error, in scenes and in data files alike.
TEST_F(SceneFixture, TooDeepNestingIsRefusedNamingTheFile) {
  // Wraps a leaf in the given number of objects, so children(1) gives {"objects": [{"name": "n",
  // "children": [{"name": "leaf"}]}]}. Each level adds two brackets, one brace and one square.
  auto children = [](int levels) {
    std::string open, close;
    for (int i = 0; i < levels; ++i) {
      open += R"({"name": "n", "children": [)";
      close += "]}";
    }
    return R"({"objects": [)" + open + R"({"name": "leaf"})" + close + "]}";
  };
  struct Case {
    std::string scene;
    std::vector<const char*> mustMention;
  };
  // Two separate limits are exercised. 20000 levels are over 40000 brackets and trip the general
  // nesting limit; 120 levels, about 240 brackets, get past that one and are stopped by the limit
  // on nested objects.
  const Case cases[] = {
      {children(20000), {"bad.json", "nested deeper than"}},
      {children(120), {"bad.json", "objects nest deeper than"}},
  };
  for (const Case& c : cases) {
    std::string err = LoadError(c.scene);
    for (const char* needle : c.mustMention) EXPECT_NE(err.find(needle), std::string::npos) << err << " / " << needle;
    EXPECT_TRUE(world.objects().empty());
  }
  EXPECT_EQ(LoadError(children(40)), "");  // deep, but within reach

  // Balanced and well formed, so depth is the one thing wrong with it.
  Write("data/deep.json", std::string(100000, '[') + std::string(100000, ']'));
  try {
    world.Service<AssetDatabase>().LoadFiles({root / "data/deep.json"});
    ADD_FAILURE() << "deep data accepted";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("deep.json"), std::string::npos) << e.what();
  }
  // Brackets inside texts are not nesting.
  EXPECT_EQ(Content::DeepestNesting(R"({"a": "[[[{{{\"]]]", "b": [[1]]})", 10), 3u);
}

// A scene file that can't be read is named when its scene is asked for,
// rather than only "no scene named".
TEST_F(SceneFixture, AMalformedSceneFileIsNamedWhenItsSceneIsNotFound) {
  // Cut off in the middle of the list, so it doesn't parse. The file name differs from the scene
  // name, so the error has to mention both for the author to connect them.
  Write("scenes/home.json", R"({"name": "Home Scene", "objects": [)");
  try {
    SceneManager::Get().LoadSceneNow("Home Scene");
    ADD_FAILURE() << "no error";
  } catch (const ContentError& e) {
    std::string msg = e.what();
    EXPECT_NE(msg.find("Home Scene"), std::string::npos) << msg;
    EXPECT_NE(msg.find("content/scenes/home.json: malformed JSON"), std::string::npos) << msg;
  }
}

TEST_F(SceneFixture, FailedLoadKeepsTheCurrentScene) {
  Write("scenes/field.json", kGoodScene);
  SceneManager::Get().LoadSceneNow("Field");
  // The unknown key "oops" makes this second load throw; the first scene's objects and the active
  // scene name must both stay.
  EXPECT_FALSE(LoadError(R"({"objects": [{"name": "X", "components": [{"type": "Mover", "oops": 1}]}]})").empty());
  EXPECT_NE(world.Find("Dino"), nullptr);
  EXPECT_EQ(SceneManager::Get().activeSceneName(), "Field");
}

TEST_F(SceneFixture, PersistentObjectsSurviveLoadsAndDuplicatesDestroyThemselves) {
  Write("scenes/field.json", kGoodScene);
  // Home brings its own Keeper, which has to give way to the one carried over from Field.
  Write("scenes/home.json", R"({"name": "Home", "objects": [
    {"name": "Keeper", "components": [{"type": "Keeper"}]}, {"name": "House"}]})");
  SceneManager::Get().LoadSceneNow("Field");
  Keeper* first = Keeper::instance.get();
  ASSERT_NE(first, nullptr);

  auto op = SceneManager::Get().LoadSceneAsync("Home");
  // One frame isn't enough to finish: progress has begun, but the old scene is still in place.
  world.Step(0.02f);
  EXPECT_FALSE(op->isDone);
  EXPECT_GT(op->progress, 0.0f);
  EXPECT_NE(world.Find("Dino"), nullptr);  // still the old scene while loading
  // Bounded, so a load that never completes fails the check below instead of hanging.
  for (int i = 0; i < 5 && !op->isDone; ++i) world.Step(0.02f);
  ASSERT_TRUE(op->isDone);
  EXPECT_TRUE(op->error.empty());
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  // One more frame lets objects destroyed by the switch, including the surplus Keeper, go away.
  world.Step(0.02f);
  EXPECT_EQ(world.Find("Dino"), nullptr);
  EXPECT_NE(world.Find("House"), nullptr);
  EXPECT_EQ(Keeper::instance.get(), first);
  int keepers = 0;
  // The list may still hold objects that were destroyed but not yet removed, so only live ones are
  // counted.
  for (auto& go : world.objects())
    if (go->IsAlive() && go->GetComponent<Keeper>()) ++keepers;
  EXPECT_EQ(keepers, 1);
}

TEST_F(SceneFixture, MissingSceneReportsErrorAndKeepsWorld) {
  Write("scenes/field.json", kGoodScene);
  SceneManager::Get().LoadSceneNow("Field");
  LogCapture log;
  // Unlike LoadSceneNow, the asynchronous load doesn't throw: the operation ends as done, with the
  // reason in its error field and in the log.
  auto op = SceneManager::Get().LoadSceneAsync("Atlantis");
  world.RunFrames(4, 0.02f);
  EXPECT_TRUE(op->isDone);
  EXPECT_NE(op->error.find("Atlantis"), std::string::npos);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Atlantis"));
  EXPECT_NE(world.Find("Dino"), nullptr);
}

TEST_F(SceneFixture, TemplatesInstantiateWithOverridesAndInternalRefs) {
  // The reference to "eye" is resolved among the ids inside the template, so each instance points
  // at its own Eye.
  Write("templates/dino.json", R"({"id": "root", "name": "Dino", "components": [
      {"type": "Mover", "speed": 1, "target": {"ref": "eye"}}],
    "children": [{"id": "eye", "name": "Eye"}]})");
  // Overrides are keyed by component type and change just the fields they name: speed becomes 4
  // while target still comes from the template.
  Write("scenes/zoo.json", R"({"name": "Zoo", "objects": [
    {"template": "dino", "id": "d1", "name": "Dino A", "position": [5, 0, 0], "override": {"Mover": {"speed": 4}}}]})");
  SceneManager::Get().LoadSceneNow("Zoo");
  GameObject* a = world.Find("Dino A");
  ASSERT_NE(a, nullptr);
  auto* m = a->GetComponent<Mover>();
  EXPECT_FLOAT_EQ(m->speed, 4.0f);
  // Indexing the object pointer with [0] and taking the address gives back the same pointer, so
  // this compares against the Eye object itself.
  EXPECT_EQ(m->target.get(), &a->transform().Find("Eye")->gameObject()[0]);
  EXPECT_FLOAT_EQ(a->transform().position().x, 5.0f);

  GameObject* b = Instantiate("dino", Vec3(0, 0, 9), Quat(1, 0, 0, 0));
  ASSERT_NE(b, nullptr);
  EXPECT_FLOAT_EQ(b->transform().position().z, 9.0f);
  EXPECT_TRUE(b->GetComponent<Mover>()->awakeSawTarget);

  LogCapture log;
  // A name with path parts and a name without a file both yield null and log one error each,
  // rather than throwing.
  EXPECT_EQ(Instantiate("../../etc/passwd", Vec3(0), Quat(1, 0, 0, 0)), nullptr);
  EXPECT_EQ(Instantiate("missing", Vec3(0), Quat(1, 0, 0, 0)), nullptr);
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 2);
}

TEST_F(SceneFixture, AssetLoadRejectsDuplicatesAndBrokenRefsWithoutChangingTheDatabase) {
  auto& db = world.Service<AssetDatabase>();
  size_t before = db.size();
  // Uses the id "raptor", which SetUp has already loaded.
  Write("data/dupe.json", R"([{"type": "Species", "id": "raptor", "displayName": "Again"}])");
  try {
    db.LoadFiles({root / "data/dupe.json"});
    FAIL() << "duplicate accepted";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("duplicate"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("dupe.json"), std::string::npos);
  }
  Write("data/odd.json", R"({"type": "Species", "id": "odd", "displayName": 3})");
  EXPECT_THROW(db.LoadFiles({root / "data/odd.json"}), ContentError);
  // Neither rejected file may leave a trace: the count is unchanged, "odd" is absent and the first
  // "raptor" is still there.
  EXPECT_EQ(db.size(), before);
  EXPECT_EQ(db.Find<Species>("odd"), nullptr);
  EXPECT_NE(db.Find<Species>("raptor"), nullptr);
}
