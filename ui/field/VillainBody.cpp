#include "ui/field/VillainBody.h"

#if __has_include("creatures/VillainVillager.h")
#include "creatures/VillainVillager.h"
eng::Component* VillainBody(VillainVillager* villain) { return villain; }
#else
// Raiders are not in this build yet; nothing reports one.
eng::Component* VillainBody(VillainVillager*) { return nullptr; }
#endif
