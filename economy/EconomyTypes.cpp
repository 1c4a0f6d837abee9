#include "economy/EconomyTypes.h"

#include "economy/CurrencyManager.h"

void RegisterEconomyTypes() { eng::ComponentRegistry::Register<CurrencyManager>("CurrencyManager"); }
