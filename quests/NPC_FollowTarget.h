#pragma once
// Keeps an NPC walking after someone (the player, or a set target) on the nav mesh.
#include "engine/nav/NavMeshAgent.h"
#include "engine/runtime/Runtime.h"

class NPCDialog;

class NPC_FollowTarget : public eng::Component {
 public:
  bool isFollowingPlayer = false;
  bool isRunningAnimation = false;
  eng::Handle<NPCDialog> npc;
  eng::Handle<eng::NavMeshAgent> agent;
  eng::Handle<eng::GameObject> target;
  bool flagWalk = false;
  bool flagIdle = false;

  void SetFollow(eng::GameObject* followTarget) { target = followTarget; }

  void Awake() override;
  void Start() override;
  void Update() override;
  static void Reflect(eng::FieldList<NPC_FollowTarget>& f);

 private:
  void Idle();
  void Walk();
};
