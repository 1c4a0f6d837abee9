#pragma once
// A villain from the village: sent to one pen of the home scene, it hits
// the pen's dinos until none is left standing and goes; the player's
// slingshot makes it turn on the player, or run once badly hurt. Its health
// and blow grow with the player's level. A killed villain leaves its fallen
// body and no reward.
#include "core/data/ShopItemKinds.h"
#include "creatures/DamageClass.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Runtime.h"
#include "player/SlingshotTarget.h"

class DinoShelter;
class FarmEntity;
class HealthClass;
class ShelterEntity;
class Villain_AI;
class Villain_Animation;
class Villain_Attack;

class VillainVillager : public eng::Component, public SlingshotTarget {
 public:
  float runSpeed = 6;
  eng::Handle<eng::BoxCollider> villainCollider;
  eng::Handle<Villain_Animation> anim;
  eng::Handle<HealthClass> health;
  eng::Handle<Villain_AI> ai;
  eng::Handle<Villain_Attack> attack;
  eng::Handle<eng::GameObject> parentModel;
  eng::TemplateRef ragdoll;
  eng::Handle<eng::GameObject> placeToGo;
  eng::Handle<eng::GameObject> placeToLeave;
  eng::Handle<ShelterEntity> shelterToGo;
  eng::Handle<FarmEntity> farmToGo;
  int baseHP = 100;
  float multiplierBaseHP = 0.1f;
  int baseDMG = 10;
  float multiplierBaseDMG = 0.1f;
  int calculatedHP = 0;
  int calculatedDMG = 0;

  // Current and maximum health after every hit that does not kill.
  eng::Event<int, int> OnUpdateHealth;
  eng::Event<const DamageClass*> OnTakeDamage;
  eng::SceneEvent OnDead;

  void Awake() override;
  void OnDestroy() override;

  void SetVillain(ShelterEntity* pen);
  void SetVillain(FarmEntity* farm);
  void CalculatePower();
  void AttackingTarget();
  void OnTakeDamageClass(const DamageClass* dmg);
  void OnDie();
  void Vanish();
  void SetRunSpeed();
  void SetLeave();
  DinoShelter* GetRandomDinoShelter() const;
  // The slot of the pen being raided (kept when the pen's scene object goes).
  const ShopItemDataSO_ShelterSlot* RaidedSlot() const { return raidedSlot_.get(); }

  static void Reflect(eng::FieldList<VillainVillager>& f);

 private:
  void FinishRaid();
  eng::AssetRef<ShopItemDataSO_ShelterSlot> raidedSlot_;
  // Set by the first blow at the pen, cleared when the villain is done, so
  // the pen is never left marked as attacked by a villain that is gone.
  bool raiding_ = false;
};
