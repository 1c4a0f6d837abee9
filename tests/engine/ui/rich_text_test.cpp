/*
 * Checks the text path from markup to placed lines. ParseRichText turns tagged input into styled
 * runs plus the tag-free plain string, and LayoutText breaks those runs into lines while each
 * placed run keeps its character index into that string. The utf8 helpers supply the counting
 * those indices rest on, in characters and not bytes, and InputField::Clean applies the same
 * counting to typed input. The tests share no state and need no world or fixture, so they can run
 * in any order.
 */
#include <gtest/gtest.h>

#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"

namespace eng {
namespace {

// Runs written as "text|style;text|style" with style letters: b, i, c=<hex>, s=<px>, %=<scale>.
std::string Describe(const RichText& r) {
  // The marks follow a fixed order, which the expected strings must match: bold and red gives
  // "x|bc=ff0000", and an unstyled run ends in a bare "|".
  std::string out;
  for (const TextRun& run : r.runs) {
    if (!out.empty()) out += ";";
    out += run.text + "|";
    if (run.style.bold) out += "b";
    if (run.style.italic) out += "i";
    if (run.style.hasColor) {
      char buf[16];
      // Channels are floats from 0 to 1. Adding a half before the cast rounds to the nearest byte,
      // so a value stored just under 128/255 still prints 80 and not 7f.
      std::snprintf(buf, sizeof buf, "c=%02x%02x%02x", int(run.style.color.r * 255 + 0.5f),
                    int(run.style.color.g * 255 + 0.5f), int(run.style.color.b * 255 + 0.5f));
      out += buf;
    }
    // A size of 0 or less and a scale of 1 count as unset and print nothing; "<size=50%>" leaves
    // size unset and prints "%=50".
    if (run.style.size > 0) out += "s=" + std::to_string(int(run.style.size));
    if (run.style.sizeScale != 1) out += "%=" + std::to_string(int(run.style.sizeScale * 100));
  }
  return out;
}

TEST(RichTextTest, ParsesKnownTagsAndLeavesEverythingElseAsText) {
  struct Case {
    const char* input;
    const char* runs;
    const char* plain;
  };
  const Case cases[] = {
      {"plain", "plain|", "plain"},
      {"<color=red>Repair FAILED</color>", "Repair FAILED|c=ff0000", "Repair FAILED"},
      {"a<color=#00ff00>b</color>c", "a|;b|c=00ff00;c|", "abc"},
      {"<color=\"yellow\">x</color>", "x|c=ffff00", "x"},
      {"<b>bo<i>th</i></b>", "bo|b;th|bi", "both"},
      {"<color=red><b>x</b>y</color>", "x|bc=ff0000;y|c=ff0000", "xy"},
      {"<size=30>big</size><size=50%>half</size>", "big|s=30;half|%=50", "bighalf"},
      // Not tags: unknown names, bad values, stray closers, an unclosed bracket.
      {"<blink>x</blink>", "<blink>x</blink>|", "<blink>x</blink>"},
      {"<color=nocolour>x</color>", "<color=nocolour>x</color>|", "<color=nocolour>x</color>"},
      {"<size=-3>x", "<size=-3>x|", "<size=-3>x"},
      {"a</b>c", "a</b>c|", "a</b>c"},
      {"1 < 2 <b>ok</b>", "1 < 2 |;ok|b", "1 < 2 ok"},
      {"<b>never closed", "never closed|b", "never closed"},
      {"HP <3", "HP <3|", "HP <3"},
  };
  for (const Case& c : cases) {
    RichText r = ParseRichText(c.input, true);
    EXPECT_EQ(Describe(r), c.runs) << c.input;
    EXPECT_EQ(r.plain, c.plain) << c.input;
  }
}

TEST(RichTextTest, PlainModeKeepsTagsAndCountsCodePoints) {
  RichText off = ParseRichText("<b>Kandang</b>", false);
  // An assertion that stops the test here, since runs[0] is read below.
  ASSERT_EQ(off.runs.size(), 1u);
  EXPECT_EQ(off.plain, "<b>Kandang</b>");
  EXPECT_FALSE(off.runs[0].style.bold);

  // "é" and "€" are one character each, whatever their byte length.
  RichText on = ParseRichText("<color=red>caf\xC3\xA9</color> 5\xE2\x82\xAC", true);
  // Four for the word, one space, the digit and the euro sign make 7, though they take 10 bytes.
  EXPECT_EQ(on.characterCount, 7u);
  // Broken bytes count as one replacement character each, never crash.
  EXPECT_EQ(utf8::Length("a\xFF\xC3"), 3u);
  // The first two bytes of a three-byte sequence, cut short.
  EXPECT_EQ(utf8::Decode("\xE2\x82")[0], utf8::kReplacement);
  std::string s = "ab\xE2\x82\xAC";
  utf8::PopBack(s);
  EXPECT_EQ(s, "ab");
}

TEST(RichTextTest, BlankIsEveryUnicodeWhiteSpaceAndTheZeroWidthCharacters) {
  const struct {
    char32_t cp;
    bool blank;
  } cases[] = {
      {U' ', true},    {U'\t', true},   {U'\n', true},    {0x0B, true},    {0x0D, true},    {0x85, true},
      {0xA0, true},    {0x1680, true},  {0x2000, true},   {0x2003, true},  {0x200A, true},  {0x200B, true},
      {0x200C, true},  {0x200D, true},  {0x2028, true},   {0x2029, true},  {0x202F, true},  {0x205F, true},
      {0x2060, true},  {0x3000, true},  {0xFEFF, true},   {U'a', false},   {U'_', false},   {0x08, false},
      {0x1F, false},   {0xAD, false},   {0x180E, false},  {0x200E, false}, {0x2011, false}, {0x2061, false},
      {0x3001, false}, {0xFFFD, false}, {0x1F995, false},
  };
  for (const auto& c : cases) EXPECT_EQ(utf8::IsBlank(c.cp), c.blank) << std::hex << uint32_t(c.cp);

  EXPECT_EQ(utf8::TrimBlank(U"\u2003\u200B a\u3000b \uFEFF\u2060"), U"a\u3000b");
  EXPECT_EQ(utf8::TrimBlank(U"\u2003\u2003\u2003"), U"");
  EXPECT_EQ(utf8::TrimBlank(U""), U"");
}

TEST(RichTextTest, LayoutWrapsAtSpacesAndKeepsCharacterIndices) {
  RichText r = ParseRichText("one two <b>three</b>\nfour", true);
  // A width of 0 sets no limit, so the same runs can be compared unwrapped and wrapped at 60.
  TextBlock wide = LayoutText(r, 20, false, 0);
  EXPECT_EQ(wide.lineWidths.size(), 2u);  // only the explicit break
  TextBlock narrow = LayoutText(r, 20, false, 60);
  ASSERT_GE(narrow.lineWidths.size(), 4u);
  for (float w : narrow.lineWidths) EXPECT_LE(w, 60.0f + 60.0f);  // a long word may overflow its own line only
  // Every character index still maps to the plain text, wrapped spaces included.
  for (const PlacedRun& run : narrow.runs)
    EXPECT_EQ(r.plain.substr(utf8::PrefixBytes(r.plain, run.firstChar), run.text.size()), run.text);
  EXPECT_GT(narrow.size.y, wide.size.y);
}

TEST(RichTextTest, TypedTextIsCleanedAndLimitedByCharacters) {
  struct Case {
    const char* typed;
    int limit;
    const char* kept;
  };
  // A limit of 0 keeps the whole text. The "bad" literal is split because a \x escape would
  // swallow the b of "bytes" as another hex digit.
  const Case cases[] = {
      {"DINO2024", 0, "DINO2024"},
      {"line\nbreak\ttab\x7f", 0, "linebreaktab"},
      {"bad\xFF\xFE"
       "bytes",
       0, "badbytes"},
      {"caf\xC3\xA9!", 4, "caf\xC3\xA9"},  // the limit never cuts a character in half
      {"<color=red>x</color>", 0, "<color=red>x</color>"},
  };
  for (const Case& c : cases) EXPECT_EQ(InputField::Clean(c.typed, c.limit), c.kept) << c.typed;
}

}  // namespace
}  // namespace eng
