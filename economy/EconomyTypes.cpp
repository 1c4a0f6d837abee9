#include "economy/EconomyTypes.h"

#include "economy/CurrencyManager.h"
#include "economy/TransactionManager.h"

void RegisterEconomyTypes() {
  eng::ComponentRegistry::Register<CurrencyManager>("CurrencyManager");
  eng::ComponentRegistry::Register<TransactionManager>("TransactionManager");
}
