/*
 * Builds the final text in one left-to-right scan. For each well-formed placeholder, Format splits
 * the selectors from the number format at the first colon, Resolve walks the selectors from the
 * arguments to a value, and ToText renders it, with numbers going through ParsePattern and
 * ApplyPattern when a format is given. Added sources are asked before the built-in one for
 * NamedArgs, which is kept outside their list. Bad content does not stop the text: an unresolved
 * placeholder stays in it, and an unknown number pattern falls back to the shortest form.
 */
#include "engine/i18n/SmartFormat.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "engine/i18n/LocalizedString.h"
#include "engine/runtime/Log.h"

namespace eng {
namespace {

// Plain ASCII ranges don't depend on the process locale, and the bytes of multi-byte UTF-8
// characters fall outside them.
bool IsSelectorChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Letters, digits and "_", in one or more parts joined by ".".
bool ValidSelectors(std::string_view s) {
  if (s.empty()) return false;
  bool partStarted = false;
  for (char c : s) {
    if (c == '.') {
      // Rejects an empty part, as in ".a" or "a..b"; the final return catches the trailing dot of
      // "a.".
      if (!partStarted) return false;
      partStarted = false;
    } else if (IsSelectorChar(c)) {
      partStarted = true;
    } else {
      return false;
    }
  }
  return partStarted;
}

bool AllDigits(std::string_view s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return !s.empty();
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Values given as NamedArgs resolve their selectors by name.
class NamedArgsSource : public FormatSource {
 public:
  bool TryEvaluateSelector(const SmartFormatter& formatter, const FormatValue& current, std::string_view selector,
                           FormatValue& result) override {
    // The pointer form of any_cast gives null for another type instead of throwing, so such a
    // value is simply not handled.
    const auto* named = std::any_cast<NamedArgs>(&current);
    if (!named) return false;
    // An exact match wins even when case is ignored.
    if (auto it = named->find(selector); it != named->end()) {
      result = it->second;
      return true;
    }
    if (formatter.caseSensitivity == CaseSensitivity::CaseSensitive) return false;
    // With case ignored, the first match in map order wins: for "NAME", the entry "Name" is found
    // before "name".
    for (const auto& [name, value] : *named)
      if (formatter.NamesEqual(name, selector)) {
        result = value;
        return true;
      }
    return false;
  }
};

// Digit counts read from a pattern: "#,##0.0#" gives minInt 1, group, minFrac 1 and maxFrac 2.
// When shortest is set, the rest is not used.
struct Pattern {
  bool shortest = false;
  int minInt = 1;
  bool group = false;
  int minFrac = 0;
  int maxFrac = 0;
};

// On false, `out` may be partly filled and must be dropped, as FormatNumber does.
bool ParsePattern(std::string_view p, Pattern& out) {
  out = Pattern{};
  if (p.empty()) {
    out.shortest = true;
    return true;
  }
  char kind = p[0];
  std::string_view rest = p.substr(1);
  if ((kind == 'F' || kind == 'f' || kind == 'N' || kind == 'n' || kind == 'D' || kind == 'd') &&
      (rest.empty() || AllDigits(rest))) {
    int n = -1;
    if (!rest.empty()) {
      auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
      // A count too large for int fails in from_chars; the cap of 30 bounds the text that
      // ApplyPattern must fit in its buffer.
      if (ec != std::errc() || n > 30) return false;
    }
    if (kind == 'D' || kind == 'd') {
      out.minInt = n < 0 ? 1 : n;
    } else {
      out.group = kind == 'N' || kind == 'n';
      out.minFrac = out.maxFrac = n < 0 ? 2 : n;
    }
    return true;
  }
  size_t dot = p.find('.');
  if (dot != std::string_view::npos && p.find('.', dot + 1) != std::string_view::npos) return false;
  std::string_view intPart = p.substr(0, dot);
  std::string_view fracPart = dot == std::string_view::npos ? std::string_view() : p.substr(dot + 1);
  out.minInt = 0;
  for (char c : intPart) {
    if (c == '0') {
      ++out.minInt;
    } else if (c == ',') {
      out.group = true;
    } else if (c != '#') {
      return false;
    }
  }
  for (char c : fracPart) {
    if (c != '0' && c != '#') return false;
    ++out.maxFrac;
    // A "0" makes the places before it mandatory too: "0.#0" keeps two decimals, "0.0#" at least
    // one.
    if (c == '0') out.minFrac = out.maxFrac;
  }
  return out.maxFrac <= 30;
}

// Adds one to the last digit of a run of decimal digits ("199" -> "200", "9" -> "10").
void Increment(std::string& digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  // Reached when each digit was 9, so the number gains a place in front.
  digits.insert(digits.begin(), '1');
}

std::string ApplyPattern(double value, const Pattern& p) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  // Enough digits past the last kept one to tell a tie from a near tie.
  char buf[512];
  // The largest double has 309 integer digits, so with the point and at most 50 decimals it fits.
  // The sign is left off here and put back at the end.
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed, p.maxFrac + 20);
  std::string text(buf, res.ptr);
  size_t dot = text.find('.');
  std::string ip = text.substr(0, dot);
  std::string fp = dot == std::string::npos ? std::string() : text.substr(dot + 1);
  std::string digits = ip + fp.substr(0, static_cast<size_t>(p.maxFrac));
  // With two decimals, 0.125 is an exact tie and gives 0.13, while 1.005 is stored slightly lower,
  // shows a 4 here and gives 1.00.
  if (fp.size() > static_cast<size_t>(p.maxFrac) && fp[static_cast<size_t>(p.maxFrac)] >= '5') Increment(digits);
  ip = digits.substr(0, digits.size() - static_cast<size_t>(p.maxFrac));
  fp = digits.substr(ip.size());
  while (static_cast<int>(fp.size()) > p.minFrac && fp.back() == '0') fp.pop_back();
  // Leading zeros are dropped before padding, so 0.5 is ".5" with "#.##" and 7 is "007" with
  // "000".
  size_t firstNonZero = ip.find_first_not_of('0');
  ip = firstNonZero == std::string::npos ? std::string() : ip.substr(firstNonZero);
  while (static_cast<int>(ip.size()) < p.minInt) ip.insert(ip.begin(), '0');
  if (p.group)
    for (int i = static_cast<int>(ip.size()) - 3; i > 0; i -= 3) ip.insert(static_cast<size_t>(i), 1, ',');
  std::string out = fp.empty() ? ip : ip + "." + fp;
  if (out.empty()) out = "0";  // "#" of a value that rounds to nothing
  // A negative value that rounds to zero loses its sign: -0.04 with "0.0" gives "0.0".
  bool nonZero = out.find_first_of("123456789") != std::string::npos;
  return value < 0 && nonZero ? "-" + out : out;
}

// Works in the value's own type: 0.1f gives "0.1", not the longer digits it would have as a
// double.
template <class T>
std::string ShortestText(T value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
}

template <class T>
bool NumberToText(T value, std::string_view format, std::string& out) {
  if (format.empty()) {
    if constexpr (std::is_floating_point_v<T>) {
      out = ShortestText(value);
    } else {
      out = std::to_string(value);
    }
    return true;
  }
  if (!FormatNumber(static_cast<double>(value), format, out)) {
    Log::Warning("Smart format: unknown number format '" + std::string(format) + "'");
    // The empty format takes the first branch, so this recursion goes one level deep.
    return NumberToText(value, std::string_view(), out);
  }
  return true;
}

// any_cast matches the exact type without conversion, so the types are tried one after another.
// The 8-bit ones print as numbers, not characters.
template <class T, class... Rest>
bool IntegerToText(const FormatValue& v, std::string_view format, std::string& out) {
  if (const T* p = std::any_cast<T>(&v)) return NumberToText(*p, format, out);
  if constexpr (sizeof...(Rest) > 0) {
    return IntegerToText<Rest...>(v, format, out);
  } else {
    return false;
  }
}

}  // namespace

bool FormatNumber(double value, std::string_view pattern, std::string& out) {
  Pattern p;
  if (!ParsePattern(pattern, p)) return false;
  out = p.shortest ? ShortestText(value) : ApplyPattern(value, p);
  return true;
}

std::string NumberText(float value) { return ShortestText(value); }
std::string NumberText(double value) { return ShortestText(value); }

// Kept apart from sources_, the built-in source is asked last and RemoveSource cannot drop it.
SmartFormatter::SmartFormatter() : named_(std::make_shared<NamedArgsSource>()) {}

void SmartFormatter::AddSource(std::shared_ptr<FormatSource> source) {
  // Null is ignored because Resolve calls each source without a check.
  if (source) sources_.push_back(std::move(source));
}

void SmartFormatter::RemoveSource(const FormatSource* source) {
  std::erase_if(sources_, [source](const auto& s) { return s.get() == source; });
}

bool SmartFormatter::NamesEqual(std::string_view a, std::string_view b) const {
  if (caseSensitivity == CaseSensitivity::CaseSensitive) return a == b;
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// The format affects numbers alone. An empty value succeeds with empty text.
bool SmartFormatter::ToText(const FormatValue& v, std::string_view format, std::string& out) {
  if (!v.has_value()) {
    out.clear();
    return true;
  }
  if (const auto* s = std::any_cast<std::string>(&v)) {
    out = *s;
  } else if (const auto* c = std::any_cast<const char*>(&v)) {
    out = *c ? *c : "";
  } else if (const auto* sv = std::any_cast<std::string_view>(&v)) {
    out = std::string(*sv);
  } else if (const auto* b = std::any_cast<bool>(&v)) {
    out = *b ? "True" : "False";
  } else if (const auto* f = std::any_cast<float>(&v)) {
    return NumberToText(*f, format, out);
  } else if (const auto* d = std::any_cast<double>(&v)) {
    return NumberToText(*d, format, out);
  } else if (const auto* ls = std::any_cast<LocalizedString>(&v)) {
    out = ls->GetLocalizedString();
  } else {
    return IntegerToText<int, unsigned, long, unsigned long, long long, unsigned long long, short, unsigned short,
                         std::int8_t, std::uint8_t>(v, format, out);
  }
  return true;
}

bool SmartFormatter::Resolve(std::string_view selectors, const FormatArgs& args, FormatValue& out) const {
  FormatValue current = args.empty() ? FormatValue() : args[0];
  size_t start = 0;
  bool first = true;
  while (start <= selectors.size()) {
    size_t end = selectors.find('.', start);
    if (end == std::string_view::npos) end = selectors.size();
    std::string_view part = selectors.substr(start, end - start);
    // Digits are an index in the first part alone; in "{0.1}" the "1" is looked up as a name.
    if (first && AllDigits(part)) {
      size_t index = 0;
      auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), index);
      if (ec != std::errc() || index >= args.size()) return false;
      current = args[index];
    } else {
      // A separate result lets a source read `current` while it writes.
      FormatValue next;
      bool handled = false;
      for (const auto& source : sources_)
        if (source->TryEvaluateSelector(*this, current, part, next)) {
          handled = true;
          break;
        }
      if (!handled && !named_->TryEvaluateSelector(*this, current, part, next)) return false;
      current = std::move(next);
    }
    first = false;
    // For "a.b" start goes 0, 2, 4, and 4 is past the size of 3, which ends the loop.
    start = end + 1;
  }
  out = std::move(current);
  return true;
}

std::string SmartFormatter::Format(std::string_view text, const FormatArgs& args) const {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '}') {
      out.push_back('}');
      i += (i + 1 < text.size() && text[i + 1] == '}') ? 2 : 1;
      continue;
    }
    if (c != '{') {
      out.push_back(c);
      ++i;
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '{') {
      out.push_back('{');
      i += 2;
      continue;
    }
    // Stopping at either kind of brace lets "{a{0}" keep its first brace as text and still resolve
    // "{0}".
    size_t close = text.find_first_of("{}", i + 1);
    if (close == std::string_view::npos || text[close] == '{') {
      out.push_back('{');  // a stray brace, kept as written
      ++i;
      continue;
    }
    std::string_view placeholder = text.substr(i, close - i + 1);
    std::string_view inner = text.substr(i + 1, close - i - 1);
    size_t colon = inner.find(':');
    std::string_view selectors = inner.substr(0, colon);
    std::string_view format = colon == std::string_view::npos ? std::string_view() : inner.substr(colon + 1);
    // Moving on before the checks means inserted text is not scanned again, so braces in an
    // argument stay as they are.
    i = close + 1;
    // A malformed placeholder such as "{}" or "{a b}" is kept without a warning.
    if (!ValidSelectors(selectors)) {
      out.append(placeholder);
      continue;
    }
    FormatValue value;
    std::string piece;
    if (Resolve(selectors, args, value) && ToText(value, format, piece)) {
      out += piece;
    } else {
      Log::Warning("Smart format: nothing resolves " + std::string(placeholder) + " in \"" + std::string(text) + "\"");
      out.append(placeholder);
    }
  }
  return out;
}

}  // namespace eng
