// The smart formatter: positional and named placeholders, sources,
// number formats, and text that only looks like placeholders.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "engine/i18n/Localization.h"
#include "engine/i18n/LocalizedString.h"
#include "engine/i18n/SmartFormat.h"
#include "engine/runtime/Runtime.h"

namespace {

using eng::FormatArgs;
using eng::NamedArgs;
using eng::SmartFormatter;

// Stands in for a dialogue blackboard: a source that only answers for it.
struct Board {
  std::map<std::string, eng::FormatValue> vars;
};

// Resolves selectors on a `const Board*` and declines every other value by returning false, which
// leaves it to the formatter's other sources. What it returns may itself be a set of named values
// or a localized string, which the formatter then resolves further.
class BoardSource : public eng::FormatSource {
 public:
  // When set, an unknown variable resolves to its own name: {unset} becomes "unset" and counts as
  // resolved, so no warning follows.
  bool fallbackToVariableName = true;
  bool TryEvaluateSelector(const SmartFormatter&, const eng::FormatValue& current, std::string_view selector,
                           eng::FormatValue& result) override {
    // The pointer form of any_cast gives null on another type instead of throwing. The type must
    // match exactly: a plain `Board*` would not be recognised.
    const auto* board = std::any_cast<const Board*>(&current);
    if (!board) return false;
    auto it = (*board)->vars.find(std::string(selector));
    // A variable that exists but holds no value is treated like one that doesn't exist.
    if (it != (*board)->vars.end() && it->second.has_value()) {
      result = it->second;
      return true;
    }
    if (!fallbackToVariableName) return false;
    result = std::string(selector);
    return true;
  }
};

TEST(SmartFormat, PlaceholdersResolveByPositionNameAndPath) {
  SmartFormatter f;
  const NamedArgs dino{{"name", std::string("Rex")}, {"level", 4}};
  const NamedArgs named{{"player", std::string("Ayu")}, {"dino", dino}, {"gold_2", 12}};
  struct Case {
    const char* text;
    FormatArgs args;
    const char* expected;
  };
  // A bare name is looked up in the argument passed, and {0.dino.name} picks the argument first
  // and then walks the same path. A digit inside a name, as in gold_2, doesn't make it a position.
  // The unsigned char 200 prints as a number, not a character, and 0.1f prints as 0.1 without the
  // digits a widening to double would show.
  const Case cases[] = {
      {"{0} and {1}", {std::string("a"), std::string("b")}, "a and b"},
      {"{1}{0}{1}", {1, 2}, "212"},
      {"no placeholders", {}, "no placeholders"},
      {"{player} rides {dino.name} (lv {dino.level})", {named}, "Ayu rides Rex (lv 4)"},
      {"{0.dino.name}", {named}, "Rex"},
      {"{gold_2} gold", {named}, "12 gold"},
      {"{0}/{1}/{2}/{3}", {true, false, 'x' == 'x', std::string_view("sv")}, "True/False/True/sv"},
      {"{0} {1} {2} {3}", {-7, 42u, 9000000000LL, static_cast<unsigned char>(200)}, "-7 42 9000000000 200"},
      {"{0} {1} {2}", {0.1f, 2.5, 3.0f}, "0.1 2.5 3"},
      {"{0}", {"a c-string"}, "a c-string"},
  };
  for (const Case& c : cases) EXPECT_EQ(f.Format(c.text, c.args), c.expected) << c.text;
}

TEST(SmartFormat, NumberFormatsUseADotInEveryLocale) {
  // A process locale with a decimal comma must not leak into texts.
  struct CommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // "\3" groups digits in threes, so a stream using this locale would write 1234.5 as "1.234,5".
    std::string do_grouping() const override { return "\3"; }
  };
  // The locale owns the facet and deletes it, so the bare `new` needs no matching delete. The call
  // returns the earlier global locale, which is kept for restoring.
  std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
  SmartFormatter f;
  struct Case {
    const char* text;
    FormatArgs args;
    const char* expected;
  };
  // # drops a digit that isn't needed where 0 keeps it: 59.96 rounds to 60.0 and shows as "60",
  // while 2.0 under 0.00 stays "2.00". The sign is not counted as a digit, so -7 under 000 is
  // "-007", and -0.04 loses its sign once it rounds to zero.
  const Case cases[] = {
      {"{0:0.#}", {1.25f}, "1.3"},  // half away from zero, as exact binary ties
      {"{0:0.#}", {1.0f}, "1"},
      {"{0:0.#}", {59.96f}, "60"},
      {"{0:0.##}", {0.005}, "0.01"},
      {"{0:0.00}", {2.0}, "2.00"},
      {"{0:0.#}", {-0.04}, "0"},
      {"{0:0.#}", {-1.25}, "-1.3"},
      {"{0:#,##0}", {1234567}, "1,234,567"},
      {"{0:N0}", {1234.5}, "1,235"},
      {"{0:N2}", {-9876.543}, "-9,876.54"},
      {"{0:F1}", {3}, "3.0"},
      {"{0:F0}", {2.5}, "3"},
      {"{0:D3}", {7}, "007"},
      {"{0:000}", {-7}, "-007"},
      {"{0:#.#}", {0.5}, ".5"},
      {"{0}", {1234.5}, "1234.5"},
      {"{0}", {1e21}, "1e+21"},
      {"{0:0.#}", {std::numeric_limits<double>::quiet_NaN()}, "NaN"},
      {"{0:0.#}", {-std::numeric_limits<float>::infinity()}, "-Infinity"},
  };
  for (const Case& c : cases) EXPECT_EQ(f.Format(c.text, c.args), c.expected) << c.text;
  // The global locale belongs to the whole process. The loop uses EXPECT, which doesn't leave the
  // function, so a failed case still gets here.
  std::locale::global(previous);

  std::string out;
  // A second decimal point makes the format invalid, which FormatNumber reports by returning
  // false.
  EXPECT_FALSE(eng::FormatNumber(1.0, "0.#.#", out));
  eng::LogCapture log;
  // Only the first colon ends the selector; the rest, "hh:mm", is the format, and the warning
  // quotes it whole.
  EXPECT_EQ(f.Format("{0:hh:mm}", {5.5}), "5.5");  // unknown number format: plain number
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "hh:mm"));
}

TEST(SmartFormat, TextThatIsNotAPlaceholderIsKeptAsWritten) {
  SmartFormatter f;
  eng::LogCapture log;
  struct Case {
    const char* text;
    const char* expected;
  };
  // In {{{0}}} the outer pairs become single braces and the inner {0} becomes x, giving {x}. In
  // {nested {0}} the first brace opens no valid placeholder, so it stays as text while the {0}
  // inside is still replaced.
  const Case cases[] = {
      {"{{0}} is literal", "{0} is literal"},
      {"open { brace", "open { brace"},
      {"close } brace", "close } brace"},
      {"trailing {", "trailing {"},
      {"{ 0 }", "{ 0 }"},
      {"{}", "{}"},
      {"{a-b} {a..b} {.a} {a.}", "{a-b} {a..b} {.a} {a.}"},
      {"{{{0}}}", "{x}"},
      {"{nested {0}}", "{nested x}"},
      {"Halo 🦖 — {0} ✓ ünï", "Halo 🦖 — x ✓ ünï"},
      {"{0}", "x"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(f.Format(c.text, {std::string("x")}), c.expected) << c.text;
  // Text that was never a placeholder is no mistake, so none of these cases may warn.
  EXPECT_EQ(log.CountLevel(eng::LogLevel::Warning), 0);
}

TEST(SmartFormat, UnresolvedSelectorsKeepTheirPlaceholderAndWarn) {
  SmartFormatter f;
  const NamedArgs named{{"player", std::string("Ayu")}};
  struct Case {
    const char* text;
    FormatArgs args;
    const char* expected;
  };
  // All of these are well-formed placeholders that fail later: no such position, no such name, a
  // string or number without members, or a value found but not printable. The braces stay, so the
  // gap is visible on screen.
  const Case cases[] = {
      {"{2} left", {1}, "{2} left"},
      {"{0}", {}, "{0}"},
      {"hi {nobody}", {named}, "hi {nobody}"},
      {"hi {player.age}", {named}, "hi {player.age}"},
      {"{name}", {5}, "{name}"},
      {"{0}", {std::vector<int>{1}}, "{0}"},  // a value with no text form
  };
  for (const Case& c : cases) {
    // Created anew for each case, so the count of one warning belongs to this case alone.
    eng::LogCapture log;
    EXPECT_EQ(f.Format(c.text, c.args), c.expected) << c.text;
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Warning), 1) << c.text;
  }
}

TEST(SmartFormat, RegisteredSourcesResolveSelectorsOnTheirOwnValues) {
  SmartFormatter f;
  auto source = std::make_shared<BoardSource>();
  f.AddSource(source);
  Board board;
  board.vars["player_name"] = std::string("Ayu");
  board.vars["dino"] = NamedArgs{{"name", std::string("Rex")}};
  // Holds a reference, not a text: it is looked up when the line is formatted, so the same board
  // gives "happy" in "en" and "senang" in "id".
  board.vars["mood"] = eng::LocalizedString("Moods", "happy");
  // Declared as a pointer to const because the source recognises just that type; the board has to
  // outlive the calls that use it.
  const Board* arg = &board;

  eng::World world;
  auto& loc = eng::Localization::Get();
  loc.AddTable("en", "Moods", {{"happy", "happy"}});
  loc.AddTable("id", "Moods", {{"happy", "senang"}});
  loc.AddTable("en", "Dialogue", {{"greet", "Hi {player_name}, your {dino.name} looks {mood}! {unset}"}});
  loc.AddTable("id", "Dialogue", {{"greet", "Halo {player_name}, {dino.name} kamu terlihat {mood}! {unset}"}});
  // Localization formats with its own formatter, separate from `f`, so the source is added to
  // both. They share one object, so changing its flag below affects both.
  loc.formatter().AddSource(source);

  EXPECT_EQ(loc.GetFormatted("Dialogue", "greet", {arg}), "Hi Ayu, your Rex looks happy! unset");
  loc.SetLocale("id");
  EXPECT_EQ(loc.GetFormatted("Dialogue", "greet", {arg}), "Halo Ayu, Rex kamu terlihat senang! unset");

  // Without the fallback the unknown variable stays a placeholder.
  source->fallbackToVariableName = false;
  eng::LogCapture log;
  EXPECT_EQ(f.Format("{player_name}: {unset}", {arg}), "Ayu: {unset}");
  EXPECT_EQ(log.CountLevel(eng::LogLevel::Warning), 1);
  // The source leaves other values alone.
  EXPECT_EQ(f.Format("{player_name}", {NamedArgs{{"player_name", std::string("named")}}}), "named");

  f.RemoveSource(source.get());
  // Without the source nothing can look inside a `const Board*`, so the placeholder stays.
  EXPECT_EQ(f.Format("{player_name}", {arg}), "{player_name}");
}

TEST(SmartFormat, CaseInsensitiveNamesWhenAsked) {
  SmartFormatter f;
  const NamedArgs named{{"Player", std::string("Ayu")}};
  // Names match case by default, so {player} doesn't find "Player".
  EXPECT_EQ(f.Format("{player}", {named}), "{player}");
  f.caseSensitivity = eng::CaseSensitivity::CaseInsensitive;
  EXPECT_EQ(f.Format("{player} {PLAYER} {Player}", {named}), "Ayu Ayu Ayu");
}

}  // namespace
