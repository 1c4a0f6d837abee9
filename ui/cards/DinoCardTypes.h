#pragma once
// Registers the dino card, the dex and the feed panel for scenes and templates.
void RegisterDinoCardTypes();
