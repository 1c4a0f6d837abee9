/*
 * Holds the idle variants of one dino so that DinoAI can pick one by team and set their detection
 * radius together.
 */
#pragma once
// The three idle variants of a field dino; only patrol and follow are used.
#include "creatures/IdleState.h"
#include "engine/runtime/Runtime.h"

class DinoAIStates : public eng::Component {
 public:
  // Has no getter; it still receives the shared radius.
  eng::Handle<IdleState> idleStill;
  eng::Handle<IdleState_Patrol> idlePatrol;
  eng::Handle<IdleState_FollowPlayer> idleFollowPlayer;

  // Null when the variant is not set, which leaves DinoAI without an idle state.
  IdleState_Patrol* GetIdlePatrol() const { return idlePatrol.get(); }
  IdleState_FollowPlayer* GetIdleFollowPlayer() const { return idleFollowPlayer.get(); }
  void SetAllIdleRadius(float radius) {
    // The casts give the braced list one element type, which the loop needs to deduce it.
    for (IdleState* s : {static_cast<IdleState*>(idleStill.get()), static_cast<IdleState*>(idlePatrol.get()),
                         static_cast<IdleState*>(idleFollowPlayer.get())})
      if (s) s->radiusDetectingThreat = radius;
  }

  static void Reflect(eng::FieldList<DinoAIStates>& f) {
    f.Field("idleStill", &DinoAIStates::idleStill)
        .Field("idlePatrol", &DinoAIStates::idlePatrol)
        .Field("idleFollowPlayer", &DinoAIStates::idleFollowPlayer);
  }
};
