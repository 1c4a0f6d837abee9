#pragma once
// Registers the panel hub's and the shared widgets' component types.
void RegisterGameUiTypes();
