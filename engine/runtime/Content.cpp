/*
 * Holds the process-wide content root and turns JSON files into trees. ReadJson reads the whole
 * text, measures its nesting, and only then parses it; failures to open, accept or parse leave as
 * ContentError with the path as Display shows it.
 */
#include "engine/runtime/Content.h"

#include <fstream>
#include <sstream>

#ifndef DINO_CONTENT_DIR
#define DINO_CONTENT_DIR "content"
#endif

namespace eng {
namespace {
std::filesystem::path& RootRef() {
  static std::filesystem::path root = DINO_CONTENT_DIR;
  return root;
}
}  // namespace

// Counts brackets without parsing, so malformed text is fine and a stray closer never takes the
// depth below zero. `{"a": [1]}` gives 2. With no bracket at all the result is 0 and `line` is
// left as it was.
size_t Content::DeepestNesting(std::string_view text, size_t stopAbove, size_t* line) {
  size_t depth = 0, deepest = 0, lineNo = 1;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (c == '\n') ++lineNo;
    if (inString) {
      // A backslash covers exactly one character: a quote after one backslash stays in the string,
      // a quote after two ends it.
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) {
        deepest = depth;
        if (line) *line = lineNo;
        if (deepest > stopAbove) break;
      }
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

const std::filesystem::path& Content::Root() { return RootRef(); }
void Content::SetRoot(std::filesystem::path root) { RootRef() = std::move(root); }

std::string Content::Display(const std::filesystem::path& file) {
  std::error_code ec;
  auto rel = std::filesystem::relative(file, Root(), ec);
  // A result starting with ".." lies outside the root. With root /data/c, /data/c/a/b.json shows
  // as content/a/b.json, but /data/x.json is shown unchanged.
  if (!ec && !rel.empty() && rel.native().rfind("..", 0) != 0) return "content/" + rel.generic_string();
  return file.generic_string();
}

Json Content::ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError(Display(file) + ": cannot open file");
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string text = ss.str();
  // The parser copes with any depth, but what walks the tree afterwards
  // (copies, the scene builder) recurses, so deeper input is refused here.
  size_t line = 0;
  if (DeepestNesting(text, kMaxNesting, &line) > kMaxNesting)
    throw ContentError(Display(file) + ": line " + std::to_string(line) + ": nested deeper than " +
                       std::to_string(kMaxNesting) + " levels");
  // parse_error derives from exception, so its handler has to come first.
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    throw ContentError(Display(file) + ": malformed JSON: " + e.what());
  } catch (const Json::exception& e) {
    // A number too large for a double, and the like.
    throw ContentError(Display(file) + ": unreadable JSON: " + e.what());
  }
}

}  // namespace eng
