#pragma once
namespace eng {
// Registers the first-person controller with the content loader.
void RegisterFpcTypes();
}  // namespace eng
