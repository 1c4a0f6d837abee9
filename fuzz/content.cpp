// The content loaders: a scene (with the templates it names), a data file
// loaded beside the game's own data, or a string table. Broken content must
// end as a ContentError, never a crash, a hang or another exception.
//
// The first byte picks the loader: 's' scene, 'd' data file, 'l' table.
#include <fstream>
#include <sstream>

#include "core/CoreStartup.h"
#include "core/time/TimeManager.h"
#include "engine/i18n/Localization.h"
#include "engine/runtime/AppPaths.h"
#include "engine/runtime/Assets.h"
#include "engine/runtime/Runtime.h"
#include "fuzz/FuzzSupport.h"

namespace fs = std::filesystem;

namespace {

const fs::path kGameContent = DINO_FUZZ_CONTENT_DIR;

// A content folder whose every part is the game's own, plus the scene under
// test beside the game's scenes and a folder for the extra data file.
const fs::path& FuzzContent() {
  static const fs::path root = [] {
    const fs::path& game = fuzz::FrozenContent(kGameContent);
    fs::path r = fuzz::ScratchDir() / "fuzz_content";
    fs::create_directories(r / "scenes");
    fs::create_directories(r / "extra");
    for (const auto& e : fs::directory_iterator(game))
      if (e.path().filename() != "scenes") fs::create_symlink(e.path(), r / e.path().filename());
    // The game's scenes stay findable: its data names them.
    for (const auto& e : fs::directory_iterator(game / "scenes"))
      fs::create_symlink(e.path(), r / "scenes" / e.path().filename());
    return r;
  }();
  return root;
}

void Write(const fs::path& file, std::string_view bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void MakeSeeds() {
  for (const char* scene : {"launch.json", "parvo.json"})
    fuzz::WriteSeed(std::string("scene_") + scene, "s" + ReadAll(kGameContent / "scenes" / scene));
  for (const char* tmpl : {"dinos/raptor", "dinos/field_dino", "items/egg", "player/player", "ui/toast_warning"}) {
    std::string name = tmpl;
    for (char& c : name)
      if (c == '/') c = '_';
    fuzz::WriteSeed("template_" + name, std::string(R"(s{"name": "T", "objects": [{"template": ")") + tmpl +
                                            R"(", "position": [1, 0, 2]}]})");
  }
  for (const auto& e : fs::directory_iterator(kGameContent / "data"))
    fuzz::WriteSeed("data_" + e.path().filename().string(), "d" + ReadAll(e.path()));
  for (const char* table : {"UI.json", "Items.json"})
    fuzz::WriteSeed(std::string("table_") + table, "l" + ReadAll(kGameContent / "locale" / "en" / table));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!fuzz::SeedDir().empty()) {
    MakeSeeds();
    std::exit(0);
  }
  fuzz::SetUpGame();
  eng::Content::SetRoot(FuzzContent());
  // Nothing a fuzzed scene does may reach a real save or the internet.
  eng::AppPaths::SetDataDir(fuzz::ScratchDir() / "data");
  TimeManager::webTimeHost = "http://127.0.0.1:9";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char kind = static_cast<char>(data[0]);
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  fuzz::MustNotThrow([&] {
    if (kind == 'l') {
      fs::path dir = fuzz::ScratchDir() / "locale";
      Write(dir / "en" / "Fuzz.json", text);
      Write(dir / "id" / "Fuzz.json", text);
      eng::Localization tables;
      try {
        tables.LoadDirectory(dir);
      } catch (const eng::ContentError&) {
      }
      return;
    }
    eng::World world;
    if (!LoadGameData(world)) fuzz::Escaped("the game's own data does not load");
    try {
      if (kind == 'd') {
        fs::path file = FuzzContent() / "extra" / "fuzz.json";
        Write(file, text);
        world.Service<eng::AssetDatabase>().LoadFiles({file});
      } else {
        Write(FuzzContent() / "scenes" / "fuzz.json", text);
        eng::SceneManager::Get().LoadSceneNow("fuzz");
        // The objects' first frames run on the values read.
        for (int i = 0; i < 3; ++i) world.Step(0.1f);
      }
    } catch (const eng::ContentError&) {
    }
  });
  return 0;
}
