#pragma once
// Anything the player can use with the interact button.
class IInteractable {
 public:
  virtual ~IInteractable() = default;
  virtual void Interact() = 0;
};
