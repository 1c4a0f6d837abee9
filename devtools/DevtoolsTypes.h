#pragma once
// Registers the developer tools and prototype components for scene files.
void RegisterDevtoolsTypes();
