#pragma once
// The bar over a villain's head: hidden until the first hit, then showing
// what health it has left.
#include "engine/render/WorldBar.h"
#include "engine/runtime/Runtime.h"

class VillainVillager;

class VillainUIHealth : public eng::Component {
 public:
  eng::Handle<VillainVillager> villain;
  eng::Handle<eng::WorldBar> healthBar;

  void Start() override;
  void OnDestroy() override;
  void UpdateHealth(int current, int max);

  static void Reflect(eng::FieldList<VillainUIHealth>& f) {
    f.Field("villain", &VillainUIHealth::villain).Field("healthBar", &VillainUIHealth::healthBar);
  }

 private:
  eng::Handle<VillainVillager> subscribed_;
};
