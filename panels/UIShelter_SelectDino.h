#pragma once
// The pen panel's select-dino tab: the pen's dinos as rows with a remove
// button, and below them every free owned dino of the pen's habitat as a
// card to tap to put it in. Every change rebuilds both lists.
#include <vector>

#include "core/data/QuestDataSO.h"
#include "core/data/ShopItemKinds.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ranch/OwnedDino.h"

class ShelterRecord;
class UIDinoCardStatus;

// One kept dino in the list, with its remove button.
class UIShelter_SelectDino_ListActiveDino : public eng::Component {
 public:
  eng::Handle<UIDinoCardStatus> dinoCard;
  eng::Event<OwnedDinoPtr> OnDinoRemoved;
  OwnedDinoPtr dino;
  eng::AssetRef<QuestDataSO> questRequirementToAccessRemoveDinoShelter;

  void Set(OwnedDinoPtr dino);
  void RemoveActiveDino();
  static bool IsCanInteract(const QuestDataSO* quest);

  static void Reflect(eng::FieldList<UIShelter_SelectDino_ListActiveDino>& f);
};

class UIShelter_SelectDino : public eng::Component {
 public:
  eng::TemplateRef prefabUIListActiveDino;
  eng::TemplateRef prefabUIDinoCard;
  eng::Handle<eng::GameObject> parentListActiveDinos;
  eng::Handle<eng::GameObject> parentDinoToAdd;
  eng::Handle<eng::Image> imgSkin;
  eng::Handle<eng::Label> textCapacityStatus;
  eng::AssetRef<ShopItemDataSO_ShelterSlot> shelterIndex;
  eng::AssetRef<SkinDataSO_Shelter> shelterSkin;
  ShelterRecord* shelterStatus = nullptr;
  std::vector<eng::Handle<UIShelter_SelectDino_ListActiveDino>> uiActiveDinos;
  std::vector<eng::Handle<UIDinoCardStatus>> uiDinoToAddCard;

  void Set(const ShopItemDataSO_ShelterSlot* slot);
  void ActiveDinos();
  void GenerateDinoToAdd();
  void UpdateData();
  static void DestroyAllChildren(eng::GameObject* parent);

  void OnDisable() override { CleanUp(); }
  static void Reflect(eng::FieldList<UIShelter_SelectDino>& f);

 private:
  void OnCardClicked(UIDinoCardStatus* card);
  void OnDinoRemoved(const OwnedDinoPtr& dino);
  void CleanUp();
};
