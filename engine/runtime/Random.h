#pragma once
// The one random source of the game. Draw rules:
//  - Range(int a, int b) excludes b; Range(a, a) returns a.
//  - Range(float a, float b) includes both ends.
//  - Value() lies in [0, 1].
// Tests inject a source to script the draws.
#include <cstdint>
#include <deque>
#include <memory>
#include <random>

namespace eng {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A uniform value in [0, 1], both ends possible.
  virtual double NextUnit() = 0;
};

class SeededRandomSource : public RandomSource {
 public:
  explicit SeededRandomSource(std::uint32_t seed = 12345) : engine_(seed) {}
  double NextUnit() override { return static_cast<double>(engine_()) / 4294967295.0; }

 private:
  std::mt19937 engine_;
};

// Hands out the queued values in order, then `fallback` forever.
class ScriptedRandomSource : public RandomSource {
 public:
  explicit ScriptedRandomSource(std::deque<double> values = {}, double fallback = 0.0)
      : values_(std::move(values)), fallback_(fallback) {}
  void Push(double v) { values_.push_back(v); }
  void SetFallback(double v) { fallback_ = v; }
  double NextUnit() override {
    if (values_.empty()) return fallback_;
    double v = values_.front();
    values_.pop_front();
    return v;
  }
  size_t Remaining() const { return values_.size(); }

 private:
  std::deque<double> values_;
  double fallback_;
};

class Random {
 public:
  static int Range(int minInclusive, int maxExclusive);
  static float Range(float minInclusive, float maxInclusive);
  static float Value();
  // Uniform point inside the unit circle / sphere.
  static float InsideUnitCircleX(float& y);

  static void SetSource(std::shared_ptr<RandomSource> source);
  static RandomSource& Source();
  static void InitState(std::uint32_t seed);
};

}  // namespace eng
