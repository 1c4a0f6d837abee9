#pragma once
// Egg incubators of the home scene: the incubator (put an egg in, wait, take
// a dino out), the list of placed incubators kept and saved for the run,
// the scene's incubator manager and the sign where incubators are bought.
#include <string>
#include <vector>

#include "core/data/DinoDataSO.h"
#include "core/data/EggDataSO.h"
#include "core/data/ScenePortalSO.h"
#include "core/data/ShopDataSO.h"
#include "core/data/SkinKinds.h"
#include "core/save/SaveKeys.h"
#include "engine/runtime/Runtime.h"
#include "player/InteractableObject.h"

class TimeManager;

class EggIncubator : public InteractableObject {
 public:
  float incubationTimeLeft = 0;
  eng::Event<float> OnIncubationTimeLeftChanged;
  eng::AssetRef<EggDataSO> incubatedEggData;
  eng::Handle<eng::GameObject> incubatingEggObject;
  eng::Handle<eng::GameObject> parentEgg;
  eng::Handle<eng::GameObject> uiIncubator;
  int eggIncubatorIndex = 0;
  eng::Handle<TimeManager> timeManager;

  int EggIncubatorIndex() const { return eggIncubatorIndex; }
  void SetEggIncubatorIndex(int i) { eggIncubatorIndex = i; }
  bool IsAnyIncubatingEgg() const { return static_cast<bool>(incubatedEggData); }
  bool isHoldingEgg() const;
  bool IsReadyToHatch() const { return incubationTimeLeft <= 0; }

  void Start() override;
  void OnDestroy() override;
  void Interact() override;
  std::string GetInteractName() override;

  void SetIncubateEgg(const EggDataSO* data);
  // Puts an egg back as it was saved: the model and the time left.
  void RestoreEgg(const EggDataSO* data, float timeLeft);
  void TakeOutIncubatedEgg();
  void HatchEgg();
  // RoundToInt(chance x 100) tickets per entry, in table order.
  static std::vector<const DinoDataSO*> Tickets(const std::vector<EggHatchingChance>& chances);
  static const DinoDataSO* GetRandomDino(const std::vector<EggHatchingChance>& chances);
  template <class T>
  static std::vector<T>& ShuffleList(std::vector<T>& list) {
    for (int n = static_cast<int>(list.size()); n > 1; --n) {
      const int k = eng::Random::Range(0, n);
      std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n - 1)]);
    }
    return list;
  }
  void UpdateIncubation();
  void RestoreTimeIncubation();
  void DecreaseTime(float timeDecrease);
  void IncubationDone() {}

  static void Reflect(eng::FieldList<EggIncubator>& f);

 private:
  void ShowEggModel(const EggDataSO* data);
  void Changed();
  eng::Subscription restoreSub_ = 0;
};

// One placed incubator. The skin, position, egg and time left are saved
// (key "saveEggIncubatorStatus") so the incubators come back with the home
// scene; the scene objects are rebuilt from them.
struct EggIncubatorStatus {
  eng::AssetRef<SkinDataSO_EggIncubator> eggIncubatorData;
  eng::Handle<EggIncubator> eggIncubator;
  eng::Handle<eng::GameObject> model;
  int index = 0;
  eng::Vec3 position{0};
  std::string skinID;
  std::string eggID;
  float incubationTimeLeft = 0;

  static void Reflect(eng::FieldList<EggIncubatorStatus>& f) {
    f.Field("skinID", &EggIncubatorStatus::skinID)
        .Field("index", &EggIncubatorStatus::index)
        .Field("position", &EggIncubatorStatus::position)
        .Field("eggID", &EggIncubatorStatus::eggID)
        .Field("incubationTimeLeft", &EggIncubatorStatus::incubationTimeLeft);
  }
};

class EggIncubatorDatabase : public eng::Component {
 public:
  static inline eng::Handle<EggIncubatorDatabase> Instance;

  eng::TemplateRef eggIncubatorBase;
  eng::AssetRef<ScenePortalSO> homeScene;
  std::vector<EggIncubatorStatus> eggIncubatorDatabase;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void AddEggIncubator(const SkinDataSO* eggIncubatorData, eng::Vec3 position);
  void DecreaseEggIncubator() {}
  // The incubator at `index` changed (egg in, tick, egg out).
  void OnIncubatorChanged(int index);
  // Makes the scene objects of every saved incubator (the home scene came).
  void RebuildIncubators();
  void Save();
  void Load();
  // Counts the seconds down on every egg that is in a record.
  void CreditSeconds(long long seconds);

  static void Reflect(eng::FieldList<EggIncubatorDatabase>& f);

 private:
  eng::GameObject* Place(EggIncubatorStatus& record);
  void OnSceneChanged(const ScenePortalSO* destination);
  eng::Routine RebuildWhenHomeIsReady();
  void CreditOfflineOnce();
  int leftAt_ = 0;
  bool leftHome_ = false;
  bool offlineCredited_ = false;
  bool loaded_ = false;
  // The stored list could not be read: kept aside at the first write.
  bool keepUnreadableAside_ = false;
};

class EggIncubatorManager : public eng::Component {
 public:
  static inline eng::Handle<EggIncubatorManager> Instance;
  eng::Handle<EggIncubatorDatabase> incubatorDatabase;

  void Awake() override { eng::ClaimSceneSingletonIfEmpty(this, Instance); }
  void Start() override;
  void ChangeSkin(int kandangIndex, const SkinDataSO_EggIncubator* kandangData);

  static void Reflect(eng::FieldList<EggIncubatorManager>&) {}
};

// Where incubators are bought. Each purchase in a shop the sign opened
// places exactly one incubator; the sign listens to one shop at a time and
// lets go of it when the shop closes.
class UnlockEggIncubatorSign : public InteractableObject {
 public:
  eng::AssetRef<ShopDataSO> _shopData;
  eng::Handle<eng::GameObject> _uiUnlockKandang;

  void Interact() override;
  std::string GetInteractName() override { return "Kandang"; }
  // A purchase of an incubator skin in the opened shop.
  void OnPurchased(const SkinDataSO* skin);
  void OnDestroy() override;

  static void Reflect(eng::FieldList<UnlockEggIncubatorSign>& f);

 private:
  void StopListening();
  eng::Subscription purchaseSub_ = 0;
  eng::Subscription closeSub_ = 0;
};
