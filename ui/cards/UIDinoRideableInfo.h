#pragma once
// The small "rideable?" badge of a dino card: a cross mark shows on species
// that cannot be ridden.
#include "engine/runtime/Runtime.h"

class UIDinoRideableInfo : public eng::Component {
 public:
  eng::Handle<eng::GameObject> canotRide;

  void SetRideable(bool isRideable) {
    if (eng::GameObject* mark = canotRide.get()) mark->SetActive(!isRideable);
  }

  static void Reflect(eng::FieldList<UIDinoRideableInfo>& f) { f.Field("canotRide", &UIDinoRideableInfo::canotRide); }
};
