#pragma once
// Sends an NPC walking to a place on the nav mesh and tells the scene once
// it has arrived.
#include "engine/nav/NavMeshAgent.h"
#include "engine/runtime/Runtime.h"

class NPCDialog;

class NPC_GoToTarget : public eng::Component {
 public:
  eng::Handle<NPCDialog> npc;
  eng::Handle<eng::NavMeshAgent> agent;
  eng::Handle<eng::GameObject> destination;
  eng::SceneEvent OnNPCArrived;
  bool destinationSet = false;
  bool isArrived = false;

  void RotateTowardDestinationPoint();

  void Awake() override;
  void Start() override;
  void Update() override;
  static void Reflect(eng::FieldList<NPC_GoToTarget>& f);
};
