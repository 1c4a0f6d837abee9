/*
 * Keeps the regular and bold label fonts in two globals, filled by AddUiFontsToAtlas, read by
 * UiImFont and cleared by ResetUiFonts, which must run once their atlas is gone.
 */
#include "engine/ui/UiFonts.h"

#include <imgui.h>

#include <filesystem>

#include "engine/runtime/Log.h"
#include "engine/ui/Font.h"

namespace eng {

namespace {
ImFont* g_regular = nullptr;
ImFont* g_bold = nullptr;
}  // namespace

bool AddUiFontsToAtlas(ImFontAtlas* atlas, float bakeSize) {
  if (!atlas) return false;
  // Inclusive first-last pairs ended by 0. Static because ImGui keeps the pointer and reads it
  // when the atlas is built.
  static const ImWchar ranges[] = {0x0020, 0x00FF, 0x2010, 0x2027, 0x20AC, 0x20AC, 0xFFFD, 0xFFFD, 0};
  std::error_code ec;
  // Each face is tried by itself, so one missing file still leaves the other loaded.
  bool ok = true;
  if (std::filesystem::exists(FontFace::RegularPath(), ec))
    g_regular = atlas->AddFontFromFileTTF(FontFace::RegularPath().c_str(), bakeSize, nullptr, ranges);
  else
    ok = false;
  if (std::filesystem::exists(FontFace::BoldPath(), ec))
    g_bold = atlas->AddFontFromFileTTF(FontFace::BoldPath().c_str(), bakeSize, nullptr, ranges);
  else
    ok = false;
  if (!ok) Log::Warning("UI fonts missing; labels use ImGui's default font");
  return ok;
}

ImFont* UiImFont(bool bold) {
  // Without a bold face, bold labels use the regular one.
  if (g_regular) return bold && g_bold ? g_bold : g_regular;
  // The game window loads DejaVu Sans as font 0 and its bold face as font 1.
  if (ImGui::GetCurrentContext()) {
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    if (atlas && atlas->Fonts.Size >= 2) return atlas->Fonts[bold ? 1 : 0];
  }
  return nullptr;
}

void ResetUiFonts() { g_regular = g_bold = nullptr; }

}  // namespace eng
