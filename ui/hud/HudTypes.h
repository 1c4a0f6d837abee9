#pragma once
// Registers the player HUD's components for scenes and templates.
void RegisterHudTypes();
