/*
 * Turns the argument strings into an AppOptions, walking the list once from left to right over the
 * struct's defaults. Flags set a bool, while other options consume the next argument, and the two
 * numeric ones pass it through a range-checked parser. The first bad argument ends the walk with a
 * message and no options, so a caller never gets a half-filled set. A repeated option keeps its
 * last value.
 */
#include "app/Options.h"

#include <cstdlib>

namespace {
bool ParseInt(const std::string& s, int& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  // A stop before the terminator means trailing text or no digits, so "60x" and "abc" both fail.
  // Numbers too big for a long come back clamped and fail the upper bound.
  if (*end != '\0' || v < 0 || v > 100000000) return false;
  out = static_cast<int>(v);
  return true;
}
bool ParseFloat(const std::string& s, float& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  float v = std::strtof(s.c_str(), &end);
  // Written as !(v > 0) so that NaN, which compares false with everything, is refused too.
  if (*end != '\0' || !(v > 0.0f) || v > 1.0f) return false;
  out = v;
  return true;
}
}  // namespace

// The pieces join into one string literal, so the pointer stays valid and is not freed.
const char* UsageText() {
  return "usage: dinoranch [options]\n"
         "  --headless           run without a window\n"
         "  --frames N           stop after N frames\n"
         "  --dt SECONDS         headless frame step (default 1/60)\n"
         "  --data-dir DIR       where the save and preferences live\n"
         "  --content-dir DIR    where the game content lives\n"
         "  --scene NAME         go to this scene after the launch scene\n"
         "  --web-time-host URL  the web time service\n"
         "  --screenshot FILE    save a PNG of the last frame (windowed)\n"
         "  --gles               draw on an OpenGL ES 3.0 context (also DINO_GL_PROFILE=es)\n"
         "  --developer          show the developer panel with cheats and the frame rate\n"
         "  --verbose            also print the developer log lines\n"
         "  --help               this text\n";
}

std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  AppOptions o;
  // Starts at index 0, so the program name must already be stripped.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      // Advances the loop's own index: for {"--frames", "60"} i goes from 0 to 1, and the loop
      // then moves on to 2.
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--frames") {
      if (!value(v)) return std::nullopt;
      if (!ParseInt(v, o.frames)) {
        error = "--frames needs a whole number, got '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--dt") {
      if (!value(v)) return std::nullopt;
      if (!ParseFloat(v, o.dt)) {
        error = "--dt needs a number in (0, 1], got '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (a == "--content-dir") {
      if (!value(o.contentDir)) return std::nullopt;
    } else if (a == "--scene") {
      if (!value(o.scene)) return std::nullopt;
    } else if (a == "--web-time-host") {
      if (!value(o.webTimeHost)) return std::nullopt;
    } else if (a == "--gles") {
      o.gles = true;
    } else if (a == "--developer") {
      o.developer = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return std::nullopt;
    } else {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  return o;
}
