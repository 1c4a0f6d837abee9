#pragma once
// A boss arena: spawns its boss on the first frame and, once the boss is
// gone (killed or captured), hides the boss bar and opens the way out.
#include "core/data/DinoDataSO.h"
#include "creatures/DinoBossSpawner.h"
#include "engine/runtime/Runtime.h"

class DinoBase;

class BossArenaManager : public eng::Component {
 public:
  eng::Handle<DinoBossSpawner> bossSpawner;
  // The boss bar's object; a BossBarView on it is handed the boss.
  eng::Handle<eng::GameObject> uiBoss;
  // The exit portal's object, hidden until the boss is gone.
  eng::Handle<eng::GameObject> winPortal;
  eng::AssetRef<DinoDataSO> boss;
  eng::Handle<DinoBase> dinoBoss;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnBossDead();

  static void Reflect(eng::FieldList<BossArenaManager>& f) {
    f.Field("bossSpawner", &BossArenaManager::bossSpawner)
        .Field("uiBoss", &BossArenaManager::uiBoss)
        .Field("winPortal", &BossArenaManager::winPortal)
        .Field("boss", &BossArenaManager::boss);
  }
};
