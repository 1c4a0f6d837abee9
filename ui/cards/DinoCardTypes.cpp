/*
 * Hands five component types to the registry, each under a string equal to its class name. A
 * static flag lets the first call do the work, so repeated calls register nothing twice.
 */
#include "ui/cards/DinoCardTypes.h"

#include "engine/runtime/Registry.h"
#include "ui/cards/UIDinoCardStatus.h"
#include "ui/cards/UIDinoDex.h"
#include "ui/cards/UIDinoDexListItem.h"
#include "ui/cards/UIDinoRideableInfo.h"
#include "ui/cards/UIFeedDinoStatus.h"

void RegisterDinoCardTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  using eng::ComponentRegistry;
  ComponentRegistry::Register<UIDinoCardStatus>("UIDinoCardStatus");
  ComponentRegistry::Register<UIDinoRideableInfo>("UIDinoRideableInfo");
  ComponentRegistry::Register<UIDinoDex>("UIDinoDex");
  ComponentRegistry::Register<UIDinoDexListItem>("UIDinoDexListItem");
  ComponentRegistry::Register<UIFeedDinoStatus>("UIFeedDinoStatus");
}
