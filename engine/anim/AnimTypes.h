#pragma once
namespace eng {
// Registers the animator component and the clip and controller asset types.
void RegisterAnimTypes();
}  // namespace eng
