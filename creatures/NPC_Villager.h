#pragma once
// A villager of the home scene: a dialogue actor with a random name that
// wanders between places and now and then stands at a pen to watch the dinos.
#include <string>
#include <vector>

#include "core/data/NPCVillagerNameDatabase.h"
#include "engine/anim/Animator.h"
#include "engine/dialogue/DialogueActor.h"
#include "engine/dialogue/DialogueTreeController.h"
#include "engine/runtime/Runtime.h"

class NPCVillager_AI;
class NPCDialog;
class NPCVillagerSpawner;

class NPC_Animation : public eng::Component {
 public:
  eng::Handle<eng::Animator> anim;
  void SetIdle();
  void SetWalk();
  void SetRun();
  void SetAnimator(eng::Animator* a) { anim = a; }
  static void Reflect(eng::FieldList<NPC_Animation>& f) { f.Field("anim", &NPC_Animation::anim); }
};

class NPC_Villager : public eng::DialogueActor {
 public:
  // The dialogue variable that holds the villager's name, for lines that
  // introduce the speaker ("Hello! I'm {npcName}.").
  static constexpr const char* kNameVariable = "npcName";

  eng::Handle<eng::DialogueTreeController> dialogueTreeController;
  float chanceForGetPatrolDestinationIsShelter = 0;
  eng::Handle<NPCVillager_AI> ai;
  eng::Handle<NPCDialog> dialog;
  eng::Handle<NPC_Animation> anim;
  eng::AssetRef<NPCVillagerNameDatabase> nameDatabase;
  std::string npcName;
  eng::Handle<NPCVillagerSpawner> spawner;
  std::vector<eng::Handle<eng::GameObject>> randomDestination;
  bool isDestinationToShelter = false;

  void Set(NPCVillagerSpawner* owner, const std::vector<eng::Handle<eng::GameObject>>& destinations);
  // The next place to walk to: a free viewing spot at a pen with the
  // authored chance, else one of the random destinations.
  eng::Transform* GetPatrolDestination();
  void Dialog_OnInteract();
  void Dialog_OnFinishInteraction();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldList<NPC_Villager>& f);
};

struct ModelPart {
  std::string name;
  std::vector<eng::Handle<eng::GameObject>> options;
  static void Reflect(eng::FieldList<ModelPart>& f) {
    f.Field("name", &ModelPart::name).Field("options", &ModelPart::options);
  }
};

// A random look: one option of every body part.
class NPC_ModelRandomize : public eng::Component {
 public:
  std::vector<ModelPart> modelParts;
  void GenerateRandom();
  void DisableAllParts();
  void Awake() override { GenerateRandom(); }
  static void Reflect(eng::FieldList<NPC_ModelRandomize>& f) { f.Field("modelParts", &NPC_ModelRandomize::modelParts); }
};
