#pragma once
// The slingshot: holding the shot button charges a power from 0 to 1 while
// the pad is drawn back; the release shoots a stone at the screen centre
// with damage and impulse growing with the power. Each shot takes one stone
// from the bag and one point of durability.
#include <string>

#include "creatures/DamageClass.h"
#include "engine/runtime/Runtime.h"

class InventoryManager;
class ItemData;
class PlayerDataManager;
class SkinDataSO_Slingshot;
class SlingshotModel;
class UISlingshotPower;
struct SkinOwned;

class SlingshotManager : public eng::Component {
 public:
  eng::Handle<PlayerDataManager> playerDataManager;
  eng::Handle<InventoryManager> inventoryManager;
  eng::Handle<eng::GameObject> skinModelParent;
  eng::Handle<eng::GameObject> skinModelTempatBatuParent;
  eng::AssetRef<ItemData> ammoData;
  // Content names the ammunition by item id; it is looked up in the item
  // database when the slingshot is taken out, so a template can be placed in
  // a world whose item set lacks it (the slingshot then has no stones).
  std::string ammoDataId;
  eng::Handle<UISlingshotPower> uiSlingShotPower;
  eng::Handle<SlingshotModel> slingshotModel;
  float powerRange = 0;
  float powerIncreaseRate = 0.1f;
  float tempPower = 0;
  const SkinDataSO_Slingshot* currentSkinEquiped = nullptr;
  eng::Vec2 rangeDamagePercentageSlingshot{0.5f, 2.0f};
  eng::Vec2 projectileForcePowerRange{10.0f, 70.0f};
  eng::Handle<eng::GameObject> projectileSpawnPoint;
  eng::TemplateRef slingshotProjectile;
  int ammoAmount = 0;
  bool isHoldingPower = false;
  // The damage of the next shot; each stone takes its own copy.
  DamageClass damage;
  eng::Event<> OnStartHoldPower;
  eng::Event<float> OnHoldingPower;
  eng::Event<float> OnReleaseHoldPower;

  void OnHoldPower();
  void OnReleasePower();
  void IncreasePower();
  void ShootProjectile(float powerPercent);
  void SetAmmo();
  void DecreaseAmmo(int amount);
  void SetHealth();
  void SetSkinModel(const SkinOwned* record);
  int BaseDamageByLevel() const;
  int AddBonusDamageSkin() const;

  void OnStartHoldPowerSubs();
  void OnHoldingPowerSubs(float power);
  void OnReleaseHoldPowerSubs(float power);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldList<SlingshotManager>& f);

 private:
  eng::Subscription skinSub_ = 0;
  eng::Subscription repairSub_ = 0;
  eng::Handle<PlayerDataManager> subscribedData_;
};

// ceiling(lerp(range.x, range.y, power) x baseDamage), in single precision.
int SlingshotDamage(eng::Vec2 range, float power, int baseDamage);
