/*
 * Moves the slingshot's pad between two marker objects. A draw is StartBow, then MoveBow with the
 * current power, then ReleaseBow, which hands the pad to a tween; each does nothing if an object
 * it needs is missing.
 */
#include "player/SlingshotModel.h"

#include "engine/tween/Tween.h"

void SlingshotModel::Reflect(eng::FieldList<SlingshotModel>& f) {
  f.Field("startPoint", &SlingshotModel::startPoint)
      .Field("endPoint", &SlingshotModel::endPoint)
      .Field("modelBowPad", &SlingshotModel::modelBowPad);
}

void SlingshotModel::StartBow() {
  eng::GameObject* pad = modelBowPad.get();
  eng::GameObject* start = startPoint.get();
  if (!pad || !start) return;
  // Stops a spring-back still running from the last release, which would pull against the new
  // draw.
  eng::Tween::KillTarget(pad);
  pad->transform().SetPosition(start->transform().position());
}

void SlingshotModel::MoveBow(float power) {
  eng::GameObject* pad = modelBowPad.get();
  eng::GameObject* start = startPoint.get();
  eng::GameObject* end = endPoint.get();
  if (!pad || !start || !end) return;
  pad->transform().SetPosition(eng::Lerp(start->transform().position(), end->transform().position(), power));
}

void SlingshotModel::ReleaseBow() {
  eng::GameObject* pad = modelBowPad.get();
  eng::GameObject* start = startPoint.get();
  if (!pad || !start) return;
  eng::Handle<eng::GameObject> padHandle = pad;
  eng::Handle<eng::GameObject> startHandle = start;
  // The tween aims at the rest position as it was on release, so the end callback reads it again
  // in case the slingshot has moved meanwhile.
  eng::Tween::Move(pad->transform(), start->transform().position(), kReleaseDuration)
      .SetTarget(pad)
      .OnComplete([padHandle, startHandle] {
        // Exactly at rest, whatever the last tween step left.
        if (padHandle.get() && startHandle.get())
          padHandle->transform().SetPosition(startHandle->transform().position());
      });
}
