/*
 * Builds navigation meshes for the chosen scenes and writes one bake file per scene. The arguments
 * are settled first, then the game data is loaded once into a world that serves the whole run.
 * Each scene is then loaded, its input gathered, built and written in turn. A scene that fails is
 * reported and counted while the rest still run, and any failure makes the exit code 1.
 */
#include "core/authoring/NavBake.h"

#include <filesystem>

#include "core/CoreStartup.h"
#include "engine/nav/NavMeshBake.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Scene.h"

namespace {
const char* kNavUsage = "usage: dino_authoring nav bake --all | <scene name>... [--to DIR]\n";
}

int NavBakeCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() < 3 || args[1] != "bake") return err << kNavUsage, 2;
  std::vector<std::string> scenes;
  std::filesystem::path dir = eng::Content::Path("navmesh");
  bool all = false;
  for (size_t i = 2; i < args.size(); ++i) {
    if (args[i] == "--all") {
      all = true;
    } else if (args[i] == "--to") {
      // Steps onto the directory argument, so the loop does not take it for a scene name; --to as
      // the last word is a usage error.
      if (++i == args.size()) return err << kNavUsage, 2;
      dir = args[i];
    } else {
      scenes.push_back(args[i]);
    }
  }
  // Refuses both mixtures: --all together with names compares true with true, and neither of them
  // compares false with false.
  if (all == !scenes.empty()) return err << kNavUsage, 2;
  if (all) scenes = eng::SceneManager::SceneNames();

  eng::Log::SetConsoleEnabled(false);
  eng::World world;
  if (!LoadGameData(world)) return err << "the game data did not load\n", 1;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  int failures = 0;
  for (const std::string& name : scenes) {
    try {
      eng::SceneManager::Get().LoadSceneNow(name);
    } catch (const std::exception& e) {
      err << name << ": " << e.what() << "\n";
      ++failures;
      continue;
    }
    eng::NavBuildInput input = eng::NavMeshWorld::Of(world).GatherSceneInput();
    const std::filesystem::path file = eng::NavMeshBakePath(dir, name);
    // Counts as success, not failure: the scene simply has nothing to bake.
    if (input.triangleCount() == 0) {
      // A scene without walkable ground keeps no bake that could go stale.
      std::filesystem::remove(file, ec);
      out << name << ": no nav mesh surface, nothing to bake\n";
      continue;
    }
    eng::NavBuildResult built = eng::BuildNavMeshData(input);
    // Warnings are passed on but do not stop the bake from being written.
    for (const std::string& w : built.warnings) err << name << ": " << w << "\n";
    // A build can succeed and still give no data, so both are tested and each has its own message.
    if (!built.ok() || built.data.empty()) {
      err << name << ": " << (built.ok() ? "nothing walkable" : built.error) << "\n";
      ++failures;
      continue;
    }
    std::string error;
    // The hash comes from the same input the mesh was built from, so the two in the file belong
    // together.
    if (!eng::WriteNavMeshBake(file, {input.Hash(), built.data}, error)) {
      err << error << "\n";
      ++failures;
      continue;
    }
    out << name << ": " << built.polygons << " polygons -> " << eng::Content::Display(file) << "\n";
  }
  return failures == 0 ? 0 : 1;
}
