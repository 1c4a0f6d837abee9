#pragma once
// A body that is not a dino but that slingshot stones hurt (the villains
// raiding the pens); their component implements it.
class SlingshotTarget {
 public:
  virtual ~SlingshotTarget() = default;
};
