#pragma once
// A character that can speak in dialogues; the panel shows its name.
#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/Fields.h"

namespace eng {

class DialogueActor : public Component {
 public:
  std::string actorName;
  Color dialogueColor = Color::White();

  const std::string& name() const { return actorName; }
  void SetName(std::string n) { actorName = std::move(n); }

  static void Reflect(FieldList<DialogueActor>& f) {
    f.Field("actorName", &DialogueActor::actorName).Field("dialogueColor", &DialogueActor::dialogueColor);
  }
};

}  // namespace eng
