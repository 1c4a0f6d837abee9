/*
 * Turns unit draws from one shared, replaceable source into integers, floats and disc points.
 * Every draw passes through Unit, which clamps to [0, 1], so scripted values outside that range
 * can't break the bounds. Until a source is set, the default seed makes each run repeat the same
 * sequence.
 */
#include "engine/runtime/Random.h"

#include <cmath>

namespace eng {
namespace {

std::shared_ptr<RandomSource>& Current() {
  static std::shared_ptr<RandomSource> src = std::make_shared<SeededRandomSource>();
  return src;
}

double Unit() {
  double v = Current()->NextUnit();
  return v < 0 ? 0 : (v > 1 ? 1 : v);
}

}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
  if (minInclusive == maxExclusive) return minInclusive;
  // Reversed bounds draw from (max, min], mirroring the forward case.
  bool reversed = maxExclusive < minInclusive;
  long long lo = reversed ? maxExclusive : minInclusive;
  // Widened before subtracting, since the distance between two ints can exceed an int. Range(5, 2)
  // has span 3, so k = 0, 1, 2 gives 5, 4, 3.
  long long span = reversed ? (long long)minInclusive - maxExclusive : (long long)maxExclusive - minInclusive;
  long long k = static_cast<long long>(std::floor(Unit() * static_cast<double>(span)));
  if (k >= span) k = span - 1;  // a unit value of exactly 1 still stays below the bound
  return reversed ? static_cast<int>(lo + span - k) : static_cast<int>(lo + k);
}

float Random::Range(float minInclusive, float maxInclusive) {
  return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * Unit());
}

float Random::Value() { return static_cast<float>(Unit()); }

float Random::InsideUnitCircleX(float& y) {
  float angle = Range(0.0f, 6.2831853f);
  // The square root spreads points evenly by area: a draw of 0.25 gives radius 0.5, which encloses
  // a quarter of the disc. The angle is drawn first, so scripted values must follow that order.
  float r = std::sqrt(Value());
  y = r * std::sin(angle);
  return r * std::cos(angle);
}

void Random::SetSource(std::shared_ptr<RandomSource> source) {
  Current() = source ? std::move(source) : std::make_shared<SeededRandomSource>();
}

RandomSource& Random::Source() { return *Current(); }

void Random::InitState(std::uint32_t seed) { Current() = std::make_shared<SeededRandomSource>(seed); }

}  // namespace eng
