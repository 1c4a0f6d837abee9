#pragma once
// The ground a pen's dinos walk on (a box around the pen's nav mesh centre)
// and the spots around a pen where villagers stand to watch.
#include <vector>

#include "creatures/HitBoxArea.h"
#include "engine/runtime/Runtime.h"

class ShelterDinoArea : public eng::Component {
 public:
  static constexpr int kPatrolAttempts = 99;

  eng::Handle<eng::GameObject> centerOfNavmesh;
  eng::Handle<HitBoxArea> capAreaDinoPatrol;
  float radiusToGetArea = 3;
  eng::Handle<eng::GameObject> vcamEvo;

  // A nav mesh point inside the box; after 99 misses one more, untested.
  eng::Vec3 GetPatrolArea() const;
  bool IsInsideBox(eng::Vec3 point) const;
  void ActivateEvoCam(bool on);
  void ActivateButchCam(bool) {}

  static void Reflect(eng::FieldList<ShelterDinoArea>& f);
};

struct ViewingPlaceStatus {
  eng::Handle<eng::GameObject> placePoint;
  bool isOccupied = false;

  static void Reflect(eng::FieldList<ViewingPlaceStatus>& f) {
    f.Field("placePoint", &ViewingPlaceStatus::placePoint).Field("isOccupied", &ViewingPlaceStatus::isOccupied);
  }
};

class ShelterDinoViewingPlace : public eng::Component {
 public:
  std::vector<ViewingPlaceStatus> npcViewingPlaces;
  eng::Handle<eng::GameObject> middlePointToLookat;
  std::vector<eng::Handle<eng::GameObject>> placePointTransform;

  void Awake() override;
  eng::Transform* GetAvailableViewingPlace();
  ViewingPlaceStatus* GetRandomAvailablePlace();
  // Turns every spot to face the middle and makes a free place of it.
  void GenerateStatusOnlyEditorUse();

  static void Reflect(eng::FieldList<ShelterDinoViewingPlace>& f);
};
