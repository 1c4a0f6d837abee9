#pragma once
// Where authored content lives, and errors about it.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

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
  // Parses a JSON file; a missing, malformed or too deeply nested file
  // throws ContentError naming it.
  static Json ReadJson(const std::filesystem::path& file);
  // How deep content may nest arrays and objects; the shipped files stay
  // below 20.
  static constexpr size_t kMaxNesting = 256;
  // The deepest nesting of arrays and objects in JSON text (strings skipped),
  // counting no further than just past `stopAbove`; `line` gets the line
  // where the deepest level opens.
  static size_t DeepestNesting(std::string_view text, size_t stopAbove, size_t* line = nullptr);
  // The path shown in errors: relative to the content root when inside it.
  static std::string Display(const std::filesystem::path& file);
};

}  // namespace eng
