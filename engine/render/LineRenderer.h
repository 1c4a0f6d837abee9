#pragma once
// A flat line through a list of points, always turned toward the camera
// (the lasso rope). Points are in world space unless useWorldSpace is off,
// in which case they are in the object's local space.
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Fields.h"
#include "engine/runtime/Math.h"

namespace eng {

class LineRenderer : public Component {
 public:
  float startWidth = 0.05f;
  float endWidth = 0.05f;
  Color startColor{0.55f, 0.4f, 0.22f, 1};
  Color endColor{0.55f, 0.4f, 0.22f, 1};
  bool useWorldSpace = true;
  bool loop = false;  // joins the last point back to the first

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Growing keeps existing points and adds points at the origin.
  void SetPositionCount(int count);
  void SetPosition(int index, Vec3 p);  // an index out of range is ignored
  Vec3 GetPosition(int index) const;    // zero when out of range
  void SetPositions(const std::vector<Vec3>& points) { positions_ = points; }
  const std::vector<Vec3>& positions() const { return positions_; }
  void SetWidth(float w) { startWidth = endWidth = w; }
  void SetColor(Color c) { startColor = endColor = c; }

  // The points in world space.
  std::vector<Vec3> WorldPositions() const;

  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(FieldList<LineRenderer>& f);

 private:
  std::vector<Vec3> positions_;
};

}  // namespace eng
