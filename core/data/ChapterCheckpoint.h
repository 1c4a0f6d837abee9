#pragma once
// One chapter of the story. Compared by identity only.
#include <string>

#include "engine/runtime/Assets.h"

class ChapterCheckpoint : public eng::Asset {
 public:
  std::string chapterName;

  static void Reflect(eng::FieldList<ChapterCheckpoint>& f) { f.Field("chapterName", &ChapterCheckpoint::chapterName); }
};
