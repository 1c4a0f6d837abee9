/*
 * Registers the damage components under text names equal to their class names; the compiler does
 * not tie the two together, so a rename has to change both.
 */
#include "creatures/CreatureDamageTypes.h"

#include "creatures/DamageContinuousDealer.h"
#include "creatures/DebugApplyDamage.h"
#include "creatures/HealthClass.h"
#include "creatures/HitBoxArea.h"

void RegisterCreatureDamageTypes() {
  eng::ComponentRegistry::Register<HealthClass>("HealthClass");
  eng::ComponentRegistry::Register<HitBoxArea>("HitBoxArea");
  eng::ComponentRegistry::Register<DamageContinuousDealer>("DamageContinuousDealer");
  eng::ComponentRegistry::Register<DebugApplyDamage>("DebugApplyDamage");
}
