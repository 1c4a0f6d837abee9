// The authoring command: farm production times, level-of-detail groups set
// up on a template that then switches levels with the camera distance, and
// the scenes' baked nav meshes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "app/Registration.h"
#include "core/authoring/AuthoringCommand.h"
#include "core/authoring/AutoLOD.h"
#include "engine/nav/NavMeshBake.h"
#include "engine/render/Camera.h"
#include "engine/render/LODGroup.h"
#include "engine/runtime/Runtime.h"
#include "tests/core/TempContent.h"

using namespace eng;

namespace {

// Runs the command in-process. The normal output is dropped, and err is overwritten on each call
// that passes it. The tests below expect 0 for success, 1 when a well-formed call names something
// unusable, and 2 when the call itself is malformed.
int RunCommand(std::vector<std::string> args, std::string* err = nullptr) {
  std::ostringstream out, e;
  int code = RunAuthoringCommand(args, out, e);
  if (err) *err = e.str();
  return code;
}

TEST(AuthoringCommand, FarmTimeSetsTheBatchTimeAndRefusesBadInput) {
  TempContent content;
  // The second asset exists but is of another type, so the wrong-type refusal can be told apart
  // from the unknown-id one.
  const std::string farms = R"([{"type": "SkinDataSO_FarmProduction", "id": "farm_a", "productionMaxTime": 1},
    {"type": "SkinDataSO_Lasso", "id": "lasso_a"}])";
  content.Write("data/farms.json", farms);
  std::string file = (content.root() / "data/farms.json").string();
  struct Row {
    const char* unit;
    const char* value;
    int seconds;
  };
  // The result is in whole seconds: 2.5 minutes is 2.5 * 60 = 150, half an hour is 1800, and 1.25
  // days is 1.25 * 86400 = 108000. Each row overwrites the value of the row before.
  for (const Row& r : {Row{"minutes", "2.5", 150}, Row{"hours", "0.5", 1800}, Row{"days", "1.25", 108000}}) {
    ASSERT_EQ(RunCommand({"farm-time", file, "farm_a", r.unit, r.value}), 0) << r.unit;
    EXPECT_EQ(Content::ReadJson(file)[0]["productionMaxTime"], r.seconds) << r.unit;
  }
  // Taken after the good writes, so 108000 is the value that has to survive every refusal below.
  std::string before = Content::ReadJson(file).dump();
  std::string err;
  EXPECT_EQ(RunCommand({"farm-time", file, "lasso_a", "hours", "1"}, &err), 1);
  EXPECT_NE(err.find("not a SkinDataSO_FarmProduction"), std::string::npos);
  EXPECT_EQ(RunCommand({"farm-time", file, "nobody", "hours", "1"}, &err), 1);
  // "1e30" and "nan" can be read as floating-point numbers, so refusing them takes a range check
  // as well as a parse check.
  for (const char* bad : {"abc", "-1", "1e30", "nan", ""})
    EXPECT_EQ(RunCommand({"farm-time", file, "farm_a", "days", bad}), 2) << bad;
  EXPECT_EQ(RunCommand({"farm-time", file, "farm_a", "weeks", "1"}), 2);
  EXPECT_EQ(Content::ReadJson(file).dump(), before);  // nothing written on a refusal
  EXPECT_EQ(RunCommand({"paint"}), 2);
}

// The tests below reach into this tree by position: children[0] is Tree, and
// children[1].children[0] is Rock. Keep that order when adding to it.
Json ModelTree() {
  auto shape = [](const char* name, float size) {
    return Json{
        {"name", name},
        {"scale", {size, size, size}},
        {"components", Json::array({{{"type", "MeshFilter"}, {"primitive", "sphere"}}, {{"type", "MeshRenderer"}}})}};
  };
  Json tree = Json::object();
  tree["name"] = "Props";
  tree["children"] = Json::array();
  // A model with three detail levels at the top.
  tree["children"].push_back(
      {{"name", "Tree"}, {"children", Json::array({shape("High", 2), shape("Mid", 2), shape("Low", 2)})}});
  // A group with a nested three-level model and an existing (empty) group.
  Json nested = {{"name", "Rock"},
                 {"components", Json::array({{{"type", "LODGroup"}}})},
                 {"children", Json::array({shape("High", 1), shape("Mid", 1), shape("Low", 1)})}};
  tree["children"].push_back({{"name", "Yard"}, {"children", Json::array({nested, shape("Stump", 1)})}});
  return tree;
}

// Counts through the whole subtree. The comparison adds 1 or 0, and an object without components
// or children adds nothing.
int CountLodGroups(const Json& obj) {
  int n = 0;
  if (obj.contains("components"))
    for (const auto& c : obj["components"]) n += c.value("type", std::string()) == "LODGroup";
  if (obj.contains("children"))
    for (const auto& c : obj["children"]) n += CountLodGroups(c);
  return n;
}

TEST(AuthoringCommand, AutoLodGivesThreeLevelsWithTheirThresholdsAndRemovesThem) {
  Json tree = ModelTree();
  AutoLOD::SetLOD(tree);
  // Tree started without components, so its new group has to be the first one. The reference
  // points into the tree, which SetLOD edited in place.
  const Json& top = tree["children"][0]["components"][0];
  ASSERT_EQ(top["type"], "LODGroup");
  ASSERT_EQ(top["lods"].size(), 3u);
  EXPECT_FLOAT_EQ(top["lods"][0]["screenRelativeTransitionHeight"].get<float>(), 0.76f);
  EXPECT_FLOAT_EQ(top["lods"][1]["screenRelativeTransitionHeight"].get<float>(), 0.28f);
  EXPECT_FLOAT_EQ(top["lods"][2]["screenRelativeTransitionHeight"].get<float>(), 0.06f);
  // A set folds equal refs, so a size of 3 means each level draws a different renderer.
  std::set<std::string> refs;
  for (int i = 0; i < 3; ++i) refs.insert(top["lods"][i]["renderers"][0]["ref"].get<std::string>());
  EXPECT_EQ(refs.size(), 3u);
  // The nested model's existing group got the inner thresholds; nothing was doubled.
  const Json& rock = tree["children"][1]["children"][0];
  ASSERT_EQ(rock["components"].size(), 1u);
  EXPECT_FLOAT_EQ(rock["components"][0]["lods"][0]["screenRelativeTransitionHeight"].get<float>(), 1.0f);
  EXPECT_FLOAT_EQ(rock["components"][0]["lods"][2]["screenRelativeTransitionHeight"].get<float>(), 0.1f);
  // One group for Tree and one for Rock. Props, Yard and the lone Stump must get none.
  EXPECT_EQ(CountLodGroups(tree), 2);
  // Every id handed out is unique in the document.
  std::set<std::string> ids;
  // A std::function, because the lambda has to call itself by name. insert().second is false for
  // an id seen before, and objects without an id are passed over.
  std::function<void(const Json&)> collect = [&](const Json& o) {
    if (o.contains("id")) {
      EXPECT_TRUE(ids.insert(o["id"].get<std::string>()).second) << o["id"];
    }
    if (o.contains("children"))
      for (const auto& c : o["children"]) collect(c);
  };
  collect(tree);
  // Removal erases components, so top and rock must not be used after this call.
  AutoLOD::RemoveComponentLOD(tree);
  // Zero also means that the group Rock carried before SetLOD is gone.
  EXPECT_EQ(CountLodGroups(tree), 0);
}

TEST(AuthoringCommand, ATemplateSetUpByTheCommandSwitchesLevelsWithDistance) {
  TempContent content;
  RegisterAllTypes();
  content.Write("templates/props/tree.json", ModelTree().dump());
  std::string file = (content.root() / "templates/props/tree.json").string();
  ASSERT_EQ(RunCommand({"lod", "set", file}), 0);
  // The command has rewritten the file on disk, so any copy parsed earlier must be dropped before
  // instantiating.
  Templates::ClearCache();

  World world;
  GameObject* cam = world.CreateGameObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  GameObject* props = Instantiate(TemplateRef{"props/tree"}, Vec3(0, 0, -3), Quat(1, 0, 0, 0));
  ASSERT_NE(props, nullptr);
  // The first child is Tree, the three-level model at the top of the document.
  LODGroup* group = props->transform().children()[0]->gameObject()->GetComponent<LODGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_GE(group->size(), 2.0f);  // the 2 m shapes
  // Joins the names of the active levels. An empty string means the group is culled, and two
  // levels shown at once would read like "HighMid" and fail.
  auto shown = [&] {
    std::string s;
    for (Transform* t : group->transform().children())
      s += t->gameObject()->activeSelf() ? t->gameObject()->name() : "";
    return s;
  };
  // Distances at which the group fills a given share of the view's height.
  const float span = 2.0f * std::tan(30.0f * Mathf::Deg2Rad);  // the camera's 60 degree view
  // At distance d the view is d * span high, so the share is size / (d * span), solved here for d.
  // With size 2 and span 1.155, a share of 0.5 gives about 3.46.
  auto at = [&](float share) { return group->size() / (share * span); };
  struct Row {
    float share;
    std::string level;
  };
  // The shares fall on either side of the thresholds 0.76, 0.28 and 0.06: 0.5 lies between the
  // first two and shows Mid, 0.03 is below the last and shows nothing. The closing 0.8 checks that
  // a culled group comes back.
  for (const Row& r : {Row{0.9f, "High"}, Row{0.5f, "Mid"}, Row{0.15f, "Low"}, Row{0.03f, ""}, Row{0.8f, "High"}}) {
    props->transform().SetPosition(Vec3(0, 0, -at(r.share)));
    // The level is expected to follow the move within one frame, so the step has to come before
    // the check.
    world.Step(0.02f);
    EXPECT_EQ(shown(), r.level) << r.share;
  }
}

// Binary mode keeps the bytes unchanged. A file that can't be opened reads as an empty string, so
// callers check that the file exists first.
std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AuthoringCommand, NavBakeWritesWhatTheShippedBakesHoldAndRefusesBadInput) {
  RegisterAllTypes();
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("dino_bake_" + std::to_string(::getpid()));
  // A folder left under the same process id could satisfy or upset the exists checks below.
  std::filesystem::remove_all(dir);
  std::string err;
  // Uses the real content root, since the scenes must be the shipped ones. The --to folder keeps
  // the output away from the shipped bakes.
  ASSERT_EQ(RunCommand({"nav", "bake", "Hutan Scene", "Launch", "--to", dir.string()}, &err), 0) << err;
  // Baking is deterministic, so the shipped bake is what a bake of today's scene writes.
  const std::filesystem::path baked = NavMeshBakePath(dir, "Hutan Scene");
  // Fatal, because two missing files would both read as empty and compare equal.
  ASSERT_TRUE(std::filesystem::exists(baked));
  EXPECT_EQ(Bytes(baked), Bytes(NavMeshBakePath(Content::Path("navmesh"), "Hutan Scene")))
      << "the forest changed since its nav mesh was baked: run dino_authoring nav bake --all";
  EXPECT_FALSE(std::filesystem::exists(NavMeshBakePath(dir, "Launch")));  // nothing walkable there

  // Three malformed calls: no scene at all, --all together with a scene name, and --to without a
  // folder.
  EXPECT_EQ(RunCommand({"nav", "bake"}), 2);
  EXPECT_EQ(RunCommand({"nav", "bake", "--all", "Hutan Scene"}), 2);
  EXPECT_EQ(RunCommand({"nav", "bake", "--all", "--to"}), 2);
  // This call is well formed and only the scene is unknown, hence 1 instead of 2, with the name in
  // the message.
  EXPECT_EQ(RunCommand({"nav", "bake", "No Such Scene", "--to", dir.string()}, &err), 1);
  EXPECT_NE(err.find("No Such Scene"), std::string::npos);
  std::filesystem::remove_all(dir);
}

}  // namespace
