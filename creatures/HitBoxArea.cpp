/*
 * Registers the area's shape and sizes as named fields for reflection.
 */
#include "creatures/HitBoxArea.h"

void HitBoxArea::Reflect(eng::FieldList<HitBoxArea>& f) {
  f.Field("areaType", &HitBoxArea::areaType)
      .Field("boxSize", &HitBoxArea::boxSize)
      .Field("radiusSize", &HitBoxArea::radiusSize);
}
