/*
 * Ties the walker class to the type name content uses for it.
 */
#include "engine/fpc/FpcTypes.h"

#include "engine/fpc/FirstPersonController.h"
#include "engine/runtime/Registry.h"

namespace eng {
void RegisterFpcTypes() { ComponentRegistry::Register<FirstPersonController>("FirstPersonController"); }
}  // namespace eng
