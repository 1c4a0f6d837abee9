#pragma once
// What the player needs of the ride: whether the player sits on the
// companion, the ridden dino's health (which takes the player's hits), and
// a call after such a hit so the companion's record follows it.
class HealthClass;

class DinoRideLink {
 public:
  virtual ~DinoRideLink() = default;
  virtual bool IsRiding() const = 0;
  virtual HealthClass* GetRideHealth() = 0;
  virtual void OnRideHealthChanged() = 0;
};
