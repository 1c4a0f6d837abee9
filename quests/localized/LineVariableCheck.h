#pragma once
// Content check of the dialogue lines that name blackboard variables
// ("Hello! I'm {npcName}."): a variable nothing sets shows its own name to
// the player in place of the value. Every variable a line names, in any
// locale, must be set by the tree (its "variables", or an action that sets
// one) or by each object that runs the tree (its blackboard's authored
// variables, or a component that fills one in).
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/i18n/Localization.h"

namespace ZPKLocalization {

// The variables a text's named placeholders name: the first selector of
// "{name}", "{dino.name}" or "{gold:N0}"; positional "{0}" names none.
std::set<std::string> VariablesNamedBy(std::string_view text);

// Component type -> the variables it sets on its object's blackboard.
using ComponentVariables = std::map<std::string, std::set<std::string>, std::less<>>;

// Reads every tree under content/dialogues and the objects of
// content/templates and content/scenes that run them; one line per
// variable that a line names and nothing sets, as
// "<tree>.json run by <file>: Table/key in <locale> names {<variable>}".
std::vector<std::string> UnsetLineVariables(eng::Localization& tables, const ComponentVariables& setByComponents);

}  // namespace ZPKLocalization
