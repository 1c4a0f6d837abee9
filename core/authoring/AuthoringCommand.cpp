/*
 * Runs one authoring subcommand chosen by the first argument and reports the outcome as an exit
 * code. The whole argument list is handed on, so in each handler index 0 is still the subcommand
 * name. The two handlers here check their arguments, read the document, change it in memory and
 * only then rewrite the file. Code 2 means bad arguments, 1 means the content could not be read,
 * matched or written, and 0 means success.
 */
#include "core/authoring/AuthoringCommand.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>

#include "core/authoring/AutoLOD.h"
#include "core/authoring/NavBake.h"
#include "core/data/SkinKinds.h"
#include "engine/runtime/Content.h"

namespace {

const char* kUsage =
    "usage: dino_authoring farm-time <file> <asset id> minutes|hours|days <value>\n"
    "       dino_authoring lod set|add|remove <template file>\n"
    "       dino_authoring nav bake --all | <scene name>... [--to DIR]\n";

bool ReadDoc(const std::string& path, eng::Json& doc, std::ostream& err) {
  try {
    doc = eng::Content::ReadJson(path);
    return true;
  } catch (const eng::ContentError& e) {
    err << e.what() << "\n";
    return false;
  }
}

bool WriteDoc(const std::string& path, const eng::Json& doc, std::ostream& err) {
  // Opening with trunc empties the existing file at once, so callers come here only after every
  // check on the document has passed.
  std::ofstream f(path, std::ios::trunc);
  f << doc.dump(1) << "\n";
  if (!f) {
    err << path << ": could not be written\n";
    return false;
  }
  return true;
}

int FarmTime(const std::vector<std::string>& a, std::ostream& out, std::ostream& err) {
  // The comma operator prints the message first and then makes 2 the returned value; the same form
  // is used for the other early exits.
  if (a.size() != 5) return err << kUsage, 2;
  const std::string& path = a[1];
  const std::string& id = a[2];
  const std::string& unit = a[3];
  // Zero marks an unknown unit. The factor serves only the range check below; the stored value
  // comes from the skin's own conversion.
  float perUnit = unit == "minutes" ? 60.0f : unit == "hours" ? 3600.0f : unit == "days" ? 86400.0f : 0.0f;
  if (perUnit == 0) return err << "unknown unit '" << unit << "' (minutes, hours or days)\n", 2;
  char* end = nullptr;
  float value = std::strtof(a[4].c_str(), &end);
  // A trailing character, as in "12x", leaves end short of the terminator and is refused. The
  // empty string needs its own test because end then already points at the terminator. The product
  // is capped at half the int range: 12427 days gives 1073692800 seconds and passes, 12428 days
  // gives 1073779200 and does not.
  if (a[4].empty() || *end != '\0' || !std::isfinite(value) || value < 0 ||
      value * perUnit > static_cast<float>(std::numeric_limits<int>::max() / 2))
    return err << "'" << a[4] << "' is not a duration this field can hold\n", 2;

  eng::Json doc;
  if (!ReadDoc(path, doc, err)) return 1;
  eng::Json* asset = nullptr;
  // Keeps a pointer into doc, so the later assignment edits the document itself. If an id occurs
  // twice in an array, the last match wins.
  auto consider = [&](eng::Json& j) {
    if (j.is_object() && j.value("id", std::string()) == id) asset = &j;
  };
  if (doc.is_array())
    for (auto& j : doc) consider(j);
  else
    consider(doc);
  if (!asset) return err << path << ": no asset '" << id << "'\n", 1;
  if (asset->value("type", std::string()) != "SkinDataSO_FarmProduction")
    return err << path << ": '" << id << "' is not a SkinDataSO_FarmProduction\n", 1;

  // A scratch skin does the conversion, so the file gets the same seconds the game class would
  // compute.
  SkinDataSO_FarmProduction skin;
  if (unit == "minutes") skin.ConvertMinutesToSeconds(value);
  if (unit == "hours") skin.ConvertHoursToSeconds(value);
  if (unit == "days") skin.ConvertDaysToSeconds(value);
  (*asset)["productionMaxTime"] = skin.productionMaxTime;
  if (!WriteDoc(path, doc, err)) return 1;
  out << id << ".productionMaxTime = " << skin.productionMaxTime << "\n";
  return 0;
}

int Lod(const std::vector<std::string>& a, std::ostream& out, std::ostream& err) {
  if (a.size() != 3) return err << kUsage, 2;
  const std::string& op = a[1];
  if (op != "set" && op != "add" && op != "remove") return err << kUsage, 2;
  eng::Json doc;
  if (!ReadDoc(a[2], doc, err)) return 1;
  // Unlike farm-time, which also accepts an array of assets, this needs a single root object whose
  // children can be walked.
  if (!doc.is_object()) return err << a[2] << ": a template is one object\n", 1;
  if (op == "set") AutoLOD::SetLOD(doc);
  if (op == "add") AutoLOD::AddComponentLOD(doc);
  if (op == "remove") AutoLOD::RemoveComponentLOD(doc);
  if (!WriteDoc(a[2], doc, err)) return 1;
  out << a[2] << ": level-of-detail groups " << (op == "remove" ? "removed" : "set") << "\n";
  return 0;
}

}  // namespace

int RunAuthoringCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return err << kUsage, 2;
  if (args[0] == "farm-time") return FarmTime(args, out, err);
  if (args[0] == "lod") return Lod(args, out, err);
  if (args[0] == "nav") return NavBakeCommand(args, out, err);
  err << kUsage;
  return 2;
}
