// The ranch in a window (Xvfb in CI): the home scene with its pens bought
// and filled, pen dinos, a farm with its worker and an incubator with an
// egg, seen from above the yard and saved as a PNG (DINO_RANCH_PNG, else
// ranch_pens.png in the working folder).
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/data/ShopItemKinds.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/Window.h"
#include "player/PlayerManager.h"
#include "ranch/DinoShelter.h"
#include "ranch/EggIncubator.h"
#include "ranch/FarmEntityManager.h"
#include "ranch/PlayerDinoManager.h"
#include "ranch/ShelterEntityManager.h"
#include "tests/scenario/OneRoad.h"
#include "tests/support/Display.h"

using namespace eng;
using namespace one_road;

namespace {

// Launches the game on a fresh save in an open window, stocks the home scene through the ranch
// managers' own calls, then moves the player to a viewpoint over the yard and saves what was
// drawn. The afterFrame hook polls and presents the window, so the frames the game runs reach the
// screen. The second pen and the aquarium are unlocked before any dino is put in them, and the
// view is set only after the last long run. The picture itself is checked for loading and width
// alone.
template <class T>
const T* Find(const char* id) {
  return AssetDatabase::Get().Find<T>(id);
}

TEST(RanchWindow, PensFarmAndIncubatorOnScreen) {
  if (!HasDisplay()) GTEST_SKIP() << "no display";
  const auto dir = FreshDir("dino_ranch_window");
  Random::InitState(11);
  Game game(dir);
  Window window;
  std::string error;
  ASSERT_TRUE(OpenTestWindow(window, game.world, error)) << error;
  PresentEachFrame(game, window);
  ASSERT_TRUE(game.RunUntil([&] { return game.scene() == SceneHandlerManager::kHomeSceneName; }, 10));
  game.Run(2.5f);

  PlayerDinoManager* owned = PlayerDinoManager::instance.get();
  ShelterEntityManager* pens = ShelterEntityManager::instance.get();
  FarmEntityManager* farms = FarmEntityManager::instance.get();
  EggIncubatorDatabase* incubators = EggIncubatorDatabase::Instance.get();
  ASSERT_TRUE(owned && pens && farms && incubators);
  auto own = [&](const char* species) {
    OwnedDinoPtr d;
    owned->AddDino(Find<DinoDataSO>(species), d);
    return d;
  };
  auto put = [&](const char* slot, const char* species) {
    bool ok = false;
    pens->AddDinoToShelter(Find<ShopItemDataSO_ShelterSlot>(slot), own(species), false, ok);
    EXPECT_TRUE(ok) << species << " into " << slot;
  };
  pens->UnlockShelter(Find<ShopItemDataSO_ShelterSlot>("shop_pen_2"));
  pens->UnlockShelter(Find<ShopItemDataSO_ShelterSlot>("shop_aquarium_1"));
  for (const char* s : {"raptor", "trike", "stego"}) put("shop_pen_1", s);
  for (const char* s : {"trike_king", "raptor_alpha"}) put("shop_pen_2", s);
  put("shop_aquarium_1", "plesio");
  const auto* farmSlot = Find<ShopItemDataSO_FarmSlot>("shop_farm_1");
  farms->UnlockFarm(farmSlot, true);
  farms->SetWorkingDinoAtFarm(farmSlot, own("stego"));
  incubators->AddEggIncubator(Find<SkinDataSO>("incubator_basic"), {6, 0, 8});
  ASSERT_EQ(incubators->eggIncubatorDatabase.size(), 1u);
  EggIncubator* incubator = incubators->eggIncubatorDatabase[0].eggIncubator.get();
  ASSERT_NE(incubator, nullptr);
  incubator->SetIncubateEgg(Find<EggDataSO>("egg_common"));
  game.Run(3.0f);  // pen dinos take their first steps

  // Above the yard, looking down on the pens and the farms.
  PlayerManager* player = PlayerManager::instance.get();
  ASSERT_NE(player, nullptr);
  player->DisableMoveLook();
  player->transform().SetPosition({-2, 14, 24});
  player->transform().SetEulerAngles({0, 0, 0});
  ASSERT_NE(Camera::main(), nullptr);
  Camera::main()->transform().SetLocalEulerAngles({-32, 0, 0});
  game.Step(2);

  game.world.Step(kDt);
  const char* out = std::getenv("DINO_RANCH_PNG");
  const std::string file = out && *out ? out : "ranch_pens.png";
  Bitmap shot;
  ASSERT_TRUE(SaveShot(window, file, shot, error)) << error;
  EXPECT_GE(shot.width, 640);
  std::filesystem::remove_all(dir);
}

}  // namespace
