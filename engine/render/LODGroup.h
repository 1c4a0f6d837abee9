#pragma once
// Levels of detail: each level names the objects drawn for it and the
// least height, as a fraction of the screen, at which it shows. Each frame
// the group shows the first level whose threshold the object's on-screen
// height reaches and hides the others; below the last level nothing shows.
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Fields.h"
#include "engine/runtime/Math.h"

namespace eng {

struct LOD {
  float screenRelativeTransitionHeight = 0;
  std::vector<Handle<GameObject>> renderers;  // objects whose meshes make the level

  static void Reflect(FieldList<LOD>& f) {
    f.Field("screenRelativeTransitionHeight", &LOD::screenRelativeTransitionHeight).Field("renderers", &LOD::renderers);
  }
};

class LODGroup : public Component {
 public:
  std::vector<LOD> lods;

  void SetLODs(std::vector<LOD> levels);
  // The bounding sphere of every level's meshes, in the group's space.
  void RecalculateBounds();
  float size() const { return size_; }
  Vec3 localReferencePoint() const { return centre_; }
  // The level shown at a relative screen height; -1 when none.
  int LevelFor(float relativeHeight) const;
  int currentLevel() const { return current_; }
  // Shows one level (or none for -1) and hides the rest.
  void ForceLevel(int level);

  void Awake() override { RecalculateBounds(); }
  void LateUpdate() override;
  static void Reflect(FieldList<LODGroup>& f) { f.Field("lods", &LODGroup::lods); }

 private:
  Vec3 centre_{0};
  float size_ = 0;
  int current_ = -2;
};

}  // namespace eng
