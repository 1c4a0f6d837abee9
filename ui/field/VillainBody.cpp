/*
 * Converts a villain to its component base where the full class is visible, so null stays null.
 */
#include "ui/field/VillainBody.h"

#include "creatures/VillainVillager.h"

eng::Component* VillainBody(VillainVillager* villain) { return villain; }
