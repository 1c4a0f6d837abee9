#pragma once
// The compass follows a raiding villain through its component.
namespace eng {
class Component;
}
class VillainVillager;

eng::Component* VillainBody(VillainVillager* villain);
