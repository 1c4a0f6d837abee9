#pragma once
// The HUD's compass strip: a marker with its distance for the villain last
// reported raiding a pen and for the target of each active quest kind
// (main, side, daily, special). A marker slides along the strip by the
// target's angle from where the player faces, reaching an end of the strip
// at half the camera's field of view and staying pinned there beyond it.
// Distance labels that would overlap a label already placed are lifted to
// a row above the strip, so two near markers keep readable distances.
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

class PlayerManager;
class QuestManager;
class ShelterEntityManager;
class VillainVillager;

class UICompassQuestTracker : public eng::Component {
 public:
  eng::Handle<QuestManager> questManager;
  eng::Handle<PlayerManager> playerManager;
  // The player's object, whose transform the markers are measured from.
  eng::Handle<eng::GameObject> playerTransform;
  eng::Handle<ShelterEntityManager> shelterEntityManager;
  eng::Handle<eng::RectTransform> compassBar;
  eng::Handle<eng::RectTransform> objectiveMarkerTransformMainQuest, objectiveMarkerTransformSideQuest,
      objectiveMarkerTransformDailyQuest, objectiveMarkerTransformSpecialQuest, objectiveMarkerTransformVillain;
  eng::Handle<eng::Label> textDistanceMainQuest, textDistanceSideQuest, textDistanceDailyQuest,
      textDistanceSpecialQuest, textDistanceVillain;
  // The raider last reported; its marker goes when the raider is gone.
  eng::Handle<eng::Component> villainAttacker;

  void OnShelterAttacked(VillainVillager* attacker);
  // The raider's body as the compass follows it.
  void ShowAttacker(eng::Component* attacker);
  // "12m": the straight distance from the player, rounded half to even;
  // empty without a source or a player.
  std::string DistaceFromPlayer(const eng::Transform* source) const;
  // Where a target at `target` sits on the strip, in strip units from its
  // centre, for a player at `player` facing `forward`.
  static float MarkerOffset(eng::Vec3 player, eng::Vec3 forward, eng::Vec3 target, float fieldOfView, float halfWidth);
  void RefreshMarkers();

  void Start() override;
  void LateUpdate() override { RefreshMarkers(); }
  void OnDestroy() override;
  static void Reflect(eng::FieldList<UICompassQuestTracker>& f);

 private:
  void RefreshMarker(eng::RectTransform* marker, eng::Label* label, const eng::GameObject* target);
  // Puts each shown distance label in the first row where it overlaps no
  // label placed before it.
  void StackLabels();
  void SetMarkerPosition(eng::RectTransform* marker, const eng::Transform& target);
  eng::Handle<ShelterEntityManager> subscribedPens_;
  // Each label's authored place under its marker (the first row).
  std::vector<std::pair<eng::Handle<eng::Label>, eng::Vec2>> labelHome_;
};
