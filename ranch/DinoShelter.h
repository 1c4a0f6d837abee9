#pragma once
// A kept dino shown in its pen: the species model, the hunger and
// ready-to-evolve notices, the fallen pose at 0 health, and the pet, feed,
// butcher and evolve interactions through its world target.
#include <string>

#include "core/data/DinoPoopItemSO.h"
#include "core/data/FeedDataSO.h"
#include "creatures/DamageClass.h"
#include "creatures/DinoSpeciesData.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Runtime.h"
#include "ranch/OwnedDino.h"

class DinoShelter_AI;
class DinoShelter_Animation;
class ShelterEntity;
class ShelterEntityManager;

class DinoShelter : public eng::Component {
 public:
  // Interaction codes raised with OnInteractDinoShelter.
  static constexpr int kPet = 0;
  static constexpr int kFeed = 1;
  static constexpr int kButch = 2;
  static constexpr int kEvo = 3;

  eng::Handle<ShelterEntityManager> shelterEntityManager;
  eng::Handle<DinoShelter_AI> ai;
  eng::Handle<DinoShelter_Animation> anim;
  eng::Handle<eng::GameObject> uiHealthBar;
  eng::Handle<eng::GameObject> notifParent;
  eng::Handle<eng::GameObject> notifEvo;
  eng::Handle<eng::GameObject> notifHunger;
  eng::Handle<eng::GameObject> parentModel;
  eng::Handle<eng::BoxCollider> dinoCollider;
  eng::AssetRef<DinoPoopItemSO> poopItemData;
  bool isDinoPassedOut = false;
  bool isDinoHungerZero = false;
  OwnedDinoPtr dinoStatus;
  eng::Handle<ShelterEntity> shelterEntity;
  eng::Handle<DinoSpeciesData> dinoSpecies;

  eng::Event<> OnPetSFX;
  eng::Event<> OnFeedSFX;
  eng::Event<> OnEvoSFX;
  eng::Event<int> OnInteractDinoShelter;
  eng::Event<> OnButchConfirmed;
  eng::Event<> OnEvoConfirmed;
  eng::Event<> OnInteractionCanceled;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Set(ShelterEntity* entity, const OwnedDinoPtr& dino);
  void SpawnModel(const DinoDataSO* data);
  void StartInteractingDino();
  void FinishInteractingDino();
  void PetDino();
  void FeedDino(const FeedDataSO* foodData);
  void EvoDino();
  void ButchDino();
  // Answers of the butcher and evolution confirmations.
  void CurrentUIConfirmEvo(bool accepted);
  void CurrentUIConfirmButch(bool accepted);
  void SpawnEvoDino();
  void EvoFinished();
  void ButchFinished();
  void DestroyVisualDino();
  void SpawnButchedItem();
  void PlayEvoState();
  // A villain's blow: the dino's record loses health and its bar shows.
  void TakeDamage(const DamageClass& dmg);

  static void Reflect(eng::FieldList<DinoShelter>& f);

 private:
  void DinoStatus_OnHealthChanged(int current, int max);
  void DinoStatus_OnHungerChanged(float current, float max);
  void Dino_OnReadyToEvolution();
  void RefreshAllPens();
  eng::Routine EvoStateRoutine();
};
