#pragma once
// One pen slot in the home scene: its sign while locked, the pen model of
// its skin once bought, the pen dinos of its kept dinos, its feed box, its
// patrol area and the spots where villagers stand to watch.
#include <vector>

#include "core/data/ShopItemKinds.h"
#include "core/data/SkinKinds.h"
#include "engine/runtime/Runtime.h"
#include "ranch/OwnedDino.h"

class DinoShelter;
class InteractableFeedbox;
class InteractableShelter;
class InteractableShelterSign;
class ShelterDinoArea;
class ShelterDinoViewingPlace;
class ShelterEntityManager;
class ShelterRecord;

struct ShelterSkinData {
  eng::TemplateRef prefabSkin;
  eng::AssetRef<SkinDataSO_Shelter> skinData;

  static void Reflect(eng::FieldList<ShelterSkinData>& f) {
    f.Field("prefabSkin", &ShelterSkinData::prefabSkin).Field("skinData", &ShelterSkinData::skinData);
  }
};

class ShelterEntity : public eng::Component {
 public:
  eng::Handle<ShelterEntityManager> shelterManager;
  std::vector<ShelterSkinData> shelterSkinData;
  eng::Handle<ShelterDinoViewingPlace> viewingPlaces;
  eng::AssetRef<ShopItemDataSO_ShelterSlot> shelterIndexData;
  eng::Handle<ShelterDinoArea> shelterDinoArea;
  eng::Handle<InteractableFeedbox> feedBoxInteractable;
  eng::Handle<eng::GameObject> entrancePoint;
  eng::Handle<eng::GameObject> leavingPoint;
  eng::Handle<eng::GameObject> parentDinoShelters;
  std::vector<eng::Handle<eng::GameObject>> dinoShelterSpawnPositions;
  eng::Handle<InteractableShelterSign> slotSign;
  eng::Handle<InteractableShelter> shelter;
  bool isActiveProduction = false;
  eng::AssetRef<SkinDataSO_Shelter> skinShelter;
  ShelterRecord* currentShelterStatus = nullptr;
  std::vector<eng::Handle<DinoShelter>> allActiveDinosModel;
  eng::Handle<eng::GameObject> notifFullGoldVFX;

  void Start() override;
  void OnDestroy() override;

  void LockShelter();
  void UnlockShelter();
  void SetSkin(const SkinDataSO_Shelter* skin);
  void UpdateEntity();
  void AddDinoToShelter(const OwnedDinoPtr& dino);
  void RemoveDinoFromShelter(const OwnedDinoPtr& dino);
  DinoShelter* GetDinoShelter(const OwnedDinoPtr& dino) const;
  DinoShelter* GetRandomDinoShelterCanBeAttack() const;
  eng::Transform* GetViewingPlace() const;
  eng::TemplateRef GetSkinObject(const SkinDataSO_Shelter* skin) const;
  void ButchDino() {}

  InteractableShelter* GetShelter() const { return shelter.get(); }
  bool GetIsActiveProduction() const { return isActiveProduction; }
  ShelterRecord* GetStatus() const { return currentShelterStatus; }

  static void Reflect(eng::FieldList<ShelterEntity>& f);

 private:
  void OnKeptDinoHungerChanged();
  // Dinos whose hunger this pen listens to; let go when the pen goes.
  std::vector<OwnedDinoPtr> watched_;
};
