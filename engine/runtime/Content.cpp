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

const std::filesystem::path& Content::Root() { return RootRef(); }
void Content::SetRoot(std::filesystem::path root) { RootRef() = std::move(root); }

std::string Content::Display(const std::filesystem::path& file) {
  std::error_code ec;
  auto rel = std::filesystem::relative(file, Root(), ec);
  if (!ec && !rel.empty() && rel.native().rfind("..", 0) != 0) return "content/" + rel.generic_string();
  return file.generic_string();
}

Json Content::ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError(Display(file) + ": cannot open file");
  std::stringstream ss;
  ss << in.rdbuf();
  try {
    return Json::parse(ss.str());
  } catch (const Json::parse_error& e) {
    throw ContentError(Display(file) + ": malformed JSON: " + e.what());
  }
}

}  // namespace eng
