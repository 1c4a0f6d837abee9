#pragma once
// Registers the panels' component types.
void RegisterPanelTypes();
