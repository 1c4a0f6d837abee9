#pragma once
// Registers the lasso's components with the content loader.
void RegisterLassoTypes();
