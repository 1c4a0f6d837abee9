#pragma once
// Registers the compass, the boss bar and the companion overlays.
void RegisterFieldOverlayTypes();
