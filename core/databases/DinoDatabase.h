#pragma once
// Every species by id, plus what all dinos share: the level cap, the common
// icons, the empty record of an empty dino card and the field-dino template.
#include <string>
#include <vector>

#include "core/data/DinoDataSO.h"
#include "core/save/SavedRecords.h"
#include "engine/runtime/Runtime.h"

class DinoDatabase : public eng::Component {
 public:
  static inline eng::Handle<DinoDatabase> instance;
  int dinoMaxLevel = 0;
  std::string iconDinoGeneral;
  std::string iconKillDino;
  std::string iconCaptureDino;
  DinoStatus defaultEmptyDinoStatus;
  eng::TemplateRef dinoAIBasePrefab;
  std::vector<eng::AssetRef<DinoDataSO>> allDinoData;

  // The first species with that id, or null (no log: callers drop the record).
  const DinoDataSO* GetDinoDataSO(const std::string& dinoId) const;

  void Awake() override;
  static void Reflect(eng::FieldList<DinoDatabase>& f);
};
