/*
 * Picks random nav mesh points for a pen's dinos to walk to, and hands out the spots where
 * visitors stand. Patrol points are drawn around a centre and kept when they fall inside the box.
 * Viewing spots are drawn from a list of entries with an occupied flag, which is set as a spot is
 * handed out. Awake builds that list from the bare points when it is empty, so it has to run
 * before the first request for a spot.
 */
#include "ranch/ShelterDinoArea.h"

#include <cmath>

#include "core/helpers/GetPositionClass.h"

void ShelterDinoArea::Reflect(eng::FieldList<ShelterDinoArea>& f) {
  f.Field("centerOfNavmesh", &ShelterDinoArea::centerOfNavmesh)
      .Field("capAreaDinoPatrol", &ShelterDinoArea::capAreaDinoPatrol)
      .Field("radiusToGetArea", &ShelterDinoArea::radiusToGetArea)
      .Field("vcamEvo", &ShelterDinoArea::vcamEvo);
}

eng::Vec3 ShelterDinoArea::GetPatrolArea() const {
  eng::Vec3 centre = centerOfNavmesh ? centerOfNavmesh->transform().position() : transform().position();
  centre.y += 1.0f;
  for (int attempt = 0; attempt < kPatrolAttempts; ++attempt) {
    eng::Vec3 point = GetPositionClass::GetRandomSurroundPositionOnNavMeshArea(centre, radiusToGetArea, 0.2f);
    if (IsInsideBox(point)) return point;
  }
  eng::Log::DebugWarning("BREAKL GA DAPET");
  return GetPositionClass::GetRandomSurroundPositionOnNavMeshArea(centre, radiusToGetArea, 0.2f);
}

// Looks at x and z only, so height never rejects a point, and a point exactly on an edge counts as
// outside. A box 10 wide centred at x = 20 takes x between 15 and 25. With no box each point
// fails, and GetPatrolArea ends with its untested point.
bool ShelterDinoArea::IsInsideBox(eng::Vec3 point) const {
  const HitBoxArea* box = capAreaDinoPatrol.get();
  if (!box) return false;
  const eng::Vec3 c = box->transform().position();
  const eng::Vec3 half = box->boxSize * 0.5f;
  return point.x > c.x - half.x && point.x < c.x + half.x && point.z > c.z - half.z && point.z < c.z + half.z;
}

void ShelterDinoArea::ActivateEvoCam(bool on) {
  if (eng::GameObject* cam = vcamEvo.get()) cam->SetActive(on);
}

void ShelterDinoViewingPlace::Reflect(eng::FieldList<ShelterDinoViewingPlace>& f) {
  f.Field("npcViewingPlaces", &ShelterDinoViewingPlace::npcViewingPlaces)
      .Field("middlePointToLookat", &ShelterDinoViewingPlace::middlePointToLookat)
      .Field("placePointTransform", &ShelterDinoViewingPlace::placePointTransform);
}

void ShelterDinoViewingPlace::Awake() {
  if (npcViewingPlaces.empty() && !placePointTransform.empty()) GenerateStatusOnlyEditorUse();
}

ViewingPlaceStatus* ShelterDinoViewingPlace::GetRandomAvailablePlace() {
  if (npcViewingPlaces.empty()) return nullptr;
  const int n = static_cast<int>(npcViewingPlaces.size());
  // The draws may keep hitting taken spots, so after 99 misses a random spot is returned even if
  // it is occupied. Null therefore means an empty list, not a full one.
  for (int attempt = 0; attempt < 99; ++attempt) {
    ViewingPlaceStatus& place = npcViewingPlaces[static_cast<size_t>(eng::Random::Range(0, n))];
    if (!place.isOccupied) return &place;
  }
  return &npcViewingPlaces[static_cast<size_t>(eng::Random::Range(0, n))];
}

eng::Transform* ShelterDinoViewingPlace::GetAvailableViewingPlace() {
  ViewingPlaceStatus* place = GetRandomAvailablePlace();
  if (!place || !place->placePoint) return nullptr;
  place->isOccupied = true;
  return &place->placePoint->transform();
}

void ShelterDinoViewingPlace::GenerateStatusOnlyEditorUse() {
  npcViewingPlaces.clear();
  for (const auto& point : placePointTransform) {
    if (point && middlePointToLookat) {
      eng::Vec3 d = middlePointToLookat->transform().position() - point->transform().position();
      d.y = 0;
      // A spot straight above or below the middle has no horizontal direction to turn to and keeps
      // its rotation. The yaw uses the negated offset: a middle 5 units along +x gives atan2(-5,
      // 0), which is -90 degrees.
      if (std::sqrt(d.x * d.x + d.z * d.z) >= 1e-5f)
        point->transform().SetEulerAngles({0, std::atan2(-d.x, -d.z) * eng::Mathf::Rad2Deg, 0});
    }
    // Null points are added too, which keeps both lists in step by index; GetAvailableViewingPlace
    // answers null when it draws one.
    npcViewingPlaces.push_back({point, false});
  }
}
