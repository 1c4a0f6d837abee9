#pragma once
// Where authored content lives, and errors about it.
#include <filesystem>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

using Json = nlohmann::json;

// Broken content: the message names the file, the object and the field.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Content {
 public:
  static const std::filesystem::path& Root();
  static void SetRoot(std::filesystem::path root);
  static std::filesystem::path Path(const std::string& relative) { return Root() / relative; }
  // Parses a JSON file; a missing or malformed file throws ContentError naming it.
  static Json ReadJson(const std::filesystem::path& file);
  // The path shown in errors: relative to the content root when inside it.
  static std::string Display(const std::filesystem::path& file);
};

}  // namespace eng
