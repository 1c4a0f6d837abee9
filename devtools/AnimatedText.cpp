#include "devtools/AnimatedText.h"

#include <charconv>

namespace {

// The whole text as a whole number, or false.
bool ReadInt(const std::string& s, int& out) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

void AnimatedText::Update() {
  if (currency != targetCurrency) {
    if (timer <= 0) {
      currency += currency < targetCurrency ? 1 : -1;
      timer = 0.05f;
    } else {
      timer -= 5.0f * eng::Time::deltaTime();
    }
  }
  if (!_text) return;
  // The shown number: the word after the first space when there is a
  // prefix, else the whole label. A label that holds no number is left alone.
  const std::string& label = _text->text;
  std::string shown;
  if (!prefix.empty()) {
    const size_t first = label.find(' ');
    if (first == std::string::npos) return;
    const size_t end = label.find(' ', first + 1);
    shown = label.substr(first + 1, end == std::string::npos ? std::string::npos : end - first - 1);
  } else {
    shown = label;
  }
  int number = 0;
  if (!ReadInt(shown, number)) return;
  if (number != currency) _text->SetText(prefix + std::to_string(currency));
}

void AnimatedText::Reflect(eng::FieldList<AnimatedText>& f) {
  f.Field("_text", &AnimatedText::_text)
      .Field("prefix", &AnimatedText::prefix)
      .Field("currency", &AnimatedText::currency)
      .Field("targetCurrency", &AnimatedText::targetCurrency);
}
