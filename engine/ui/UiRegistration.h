#pragma once
namespace eng {
// Registers the UI components with the loader under their content names
// ("RectTransform", "Canvas", "Image", "Label", "Button", ...).
void RegisterUiTypes();
}  // namespace eng
