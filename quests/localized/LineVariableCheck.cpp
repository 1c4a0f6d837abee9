/*
 * Cross-checks the placeholders in localized dialogue lines against the variables that something
 * sets. UnsetLineVariables first maps each tree key to the objects that run it, then reads each
 * tree for its own variables and lines, and finally looks every line up in each game locale and
 * reports the names found in neither set. The helpers work on parsed JSON and pass over values of
 * an unexpected shape without reporting them.
 */
#include "quests/localized/LineVariableCheck.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>

#include "engine/i18n/LocalizedString.h"
#include "engine/runtime/Content.h"

namespace ZPKLocalization {

namespace {

using Names = std::set<std::string>;

// The cast matters because isalnum is undefined for negative values, which a plain char can hold
// in UTF-8 text. '.' and ':' are left out so that a scan stops after the first selector.
bool IsSelectorChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// False for an empty string, so only a real number counts as positional.
bool AllDigits(std::string_view s) {
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return !s.empty();
}

// Calls `visit` on every object in the document, outermost first.
void EachObject(const eng::Json& j, const std::function<void(const eng::Json&)>& visit) {
  if (j.is_object()) {
    // The visit comes before the descent, and the descent happens whatever the visitor did, so
    // nested objects are seen even when an outer one was of no interest.
    visit(j);
    for (const auto& [key, value] : j.items()) EachObject(value, visit);
  } else if (j.is_array()) {
    for (const auto& value : j) EachObject(value, visit);
  }
}

std::vector<std::filesystem::path> JsonFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> out;
  // A folder that does not exist counts as empty; the directory iterator would throw on it.
  if (!std::filesystem::is_directory(folder)) return out;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
    if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path());
  // Directory iteration has no specified order; sorting keeps the order of files the same from run
  // to run.
  std::sort(out.begin(), out.end());
  return out;
}

// A localized statement's reference, as content writes it.
eng::LocalizedString ReferenceOf(const eng::Json& text) {
  if (text.is_string()) {
    const std::string& s = text.get_ref<const std::string&>();
    // Only the first slash splits: "Npc/greet/1" is table "Npc", key "greet/1". A string without a
    // slash falls through to the empty reference.
    const size_t slash = s.find('/');
    if (slash != std::string::npos) return eng::LocalizedString(s.substr(0, slash), s.substr(slash + 1));
  } else if (text.is_object() && text.contains("table") && text.contains("key") && text["table"].is_string() &&
             text["key"].is_string()) {
    return eng::LocalizedString(text["table"].get<std::string>(), text["key"].get<std::string>());
  }
  return {};
}

// What one dialogue file contributes: the names it sets itself and the lines it can say.
struct TreeLines {
  std::string file;
  Names set;  // by the tree itself
  std::vector<eng::LocalizedString> lines;
};

TreeLines ReadTree(const std::filesystem::path& path) {
  TreeLines tree;
  tree.file = path.filename().string();
  const eng::Json doc = eng::Content::ReadJson(path);
  if (doc.is_object() && doc.contains("variables") && doc["variables"].is_object())
    for (const auto& [name, value] : doc["variables"].items()) tree.set.insert(name);
  // Runs over every object at any depth. The line is taken before the "type" test because an
  // object holding "localizedText" need not have a type.
  EachObject(doc, [&tree](const eng::Json& o) {
    if (o.contains("localizedText")) {
      eng::LocalizedString ref = ReferenceOf(o["localizedText"]);
      if (!ref.IsEmpty()) tree.lines.push_back(ref);
    }
    if (!o.contains("type") || !o["type"].is_string()) return;
    // The actions that write a variable of the dialogue's blackboard.
    const std::string& type = o["type"].get_ref<const std::string&>();
    if (type == "SetVariable" && o.contains("variable") && o["variable"].is_string())
      tree.set.insert(o["variable"].get<std::string>());
    // Without a string "variable" the action counts as setting "playerName", so {"type":
    // "GetPlayerName"} alone covers a line that names {playerName}.
    if (type == "GetPlayerName")
      tree.set.insert(o.contains("variable") && o["variable"].is_string() ? o["variable"].get<std::string>()
                                                                          : std::string("playerName"));
  });
  return tree;
}

// One object that runs a tree, with the names it supplies. Its file is kept only for the report.
struct Speaker {
  std::string file;
  Names set;  // by the object's blackboard and components
};

// Tree key -> every authored object that runs it.
std::map<std::string, std::vector<Speaker>> SpeakersByTree(const ComponentVariables& setByComponents) {
  std::map<std::string, std::vector<Speaker>> out;
  for (const char* folder : {"templates", "scenes"})
    for (const auto& path : JsonFiles(eng::Content::Path(folder))) {
      const eng::Json doc = eng::Content::ReadJson(path);
      EachObject(doc, [&](const eng::Json& o) {
        if (!o.contains("components") || !o["components"].is_array()) return;
        std::string tree;
        Speaker speaker{eng::Content::Display(path), {}};
        // The whole component list is read before anything is stored, because a blackboard may
        // come before or after the controller. Should several controllers name a tree, the last
        // one counts.
        for (const eng::Json& c : o["components"]) {
          if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) continue;
          const std::string& type = c["type"].get_ref<const std::string&>();
          if (type == "DialogueTreeController" && c.contains("tree") && c["tree"].is_string())
            tree = c["tree"].get<std::string>();
          if (type == "Blackboard" && c.contains("variables") && c["variables"].is_object())
            for (const auto& [name, value] : c["variables"].items()) speaker.set.insert(name);
          if (auto it = setByComponents.find(type); it != setByComponents.end())
            speaker.set.insert(it->second.begin(), it->second.end());
        }
        // Objects that run no tree are dropped here, along with the names gathered for them.
        if (!tree.empty()) out[tree].push_back(std::move(speaker));
      });
    }
  return out;
}

}  // namespace

std::set<std::string> VariablesNamedBy(std::string_view text) {
  std::set<std::string> out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '{') continue;
    // Both braces are skipped, so "{{name}}" names nothing, while in "{{{name}}}" the third brace
    // opens a placeholder.
    if (i + 1 < text.size() && text[i + 1] == '{') {
      ++i;  // "{{" is a literal brace
      continue;
    }
    size_t end = i + 1;
    while (end < text.size() && IsSelectorChar(text[end])) ++end;
    // Skips a brace with no name right after it, as in "{}", and a name that runs to the end of
    // the text unclosed.
    if (end == i + 1 || end == text.size()) continue;
    if (text[end] != '}' && text[end] != '.' && text[end] != ':') continue;  // no placeholder
    const std::string_view name = text.substr(i + 1, end - i - 1);
    if (!AllDigits(name)) out.insert(std::string(name));
    // Resumes at the character that ended the name, so placeholders nested in a format are found
    // too: "{a:{b}}" gives a at first, then b. For "{gold:N0}", end is 5, the name is "gold" and
    // the scan goes on from the colon.
    i = end - 1;
  }
  return out;
}

std::vector<std::string> UnsetLineVariables(eng::Localization& tables, const ComponentVariables& setByComponents) {
  const auto speakers = SpeakersByTree(setByComponents);
  const std::filesystem::path folder = eng::Content::Path("dialogues");
  // A set, so a problem worded the same is reported once, for example when two objects in one file
  // lack the same variable, and the result comes out sorted.
  std::set<std::string> problems;
  for (const auto& path : JsonFiles(folder)) {
    const TreeLines tree = ReadTree(path);
    // Must equal the "tree" string of the controllers: "npc/smith.json" under the folder becomes
    // "npc/smith", with forward slashes on every platform.
    std::string key = std::filesystem::relative(path, folder).replace_extension().generic_string();
    // A tree no object runs still has its own variables to go by.
    std::vector<Speaker> runners{Speaker{"no object", {}}};
    if (auto it = speakers.find(key); it != speakers.end()) runners = it->second;
    // Each runner is judged alone: a variable that one object sets does not excuse another object
    // running the same tree. Each locale is read separately because a translation may name other
    // variables.
    for (const Speaker& speaker : runners)
      for (const eng::LocalizedString& line : tree.lines)
        for (const std::string& locale : eng::Localization::GameLocales()) {
          std::string text;
          if (!tables.TryGet(locale, line.table, line.key, text)) continue;  // the table check reports it
          for (const std::string& name : VariablesNamedBy(text))
            if (!tree.set.count(name) && !speaker.set.count(name))
              problems.insert(tree.file + " run by " + speaker.file + ": " + line.ToString() + " in " + locale +
                              " names {" + name + "}");
        }
  }
  return {problems.begin(), problems.end()};
}

}  // namespace ZPKLocalization
