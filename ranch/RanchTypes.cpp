/*
 * Registers the ranch's component types with the engine by name and gives the achievement code two
 * callbacks for counting unlocked pens and farms. The work is done on the first call, and later
 * calls return at once. The callbacks find their manager when they are called, so this can run
 * before any manager exists.
 */
#include "ranch/RanchTypes.h"

#include "engine/runtime/Registry.h"
#include "quests/AchievementManager.h"
#include "ranch/DinoAssistManager.h"
#include "ranch/DinoDexManager.h"
#include "ranch/DinoKandangAI.h"
#include "ranch/DinoRideManager.h"
#include "ranch/DinoShelter.h"
#include "ranch/DinoShelterAI.h"
#include "ranch/DinoShelterAnimation.h"
#include "ranch/DinoShelterUIHealth.h"
#include "ranch/EggIncubator.h"
#include "ranch/EvolutionDinoHandler.h"
#include "ranch/FarmEntity.h"
#include "ranch/FarmEntityManager.h"
#include "ranch/FarmHandler.h"
#include "ranch/FeedBox.h"
#include "ranch/InteractableDinoShelter.h"
#include "ranch/InteractableFeedbox.h"
#include "ranch/InteractableShelter.h"
#include "ranch/PetDino.h"
#include "ranch/PlayerDinoManager.h"
#include "ranch/ShelterDinoArea.h"
#include "ranch/ShelterEntity.h"
#include "ranch/ShelterEntityManager.h"
#include "ranch/ShelterHandler.h"
#include "ranch/ShelterProduction.h"

void RegisterRanchTypes() {
  // Set before the work starts, so a nested call also returns early. It is a plain bool with no
  // lock, so calls must not overlap on two threads.
  static bool done = false;
  if (done) return;
  done = true;
  using eng::ComponentRegistry;
  // The pen and farm achievements count what the ranch has unlocked; the
  // achievement engine sits below the ranch, so the ranch lends it the counts.
  AchievementManager::unlockedShelterAmount = [] {
    // With no pen manager around, the achievement sees a count of 0 instead of an error.
    ShelterEntityManager* pens = ShelterEntityManager::instance.get();
    return pens ? pens->GetUnlockedShelterAmount() : 0;
  };
  AchievementManager::unlockedFarmAmount = [] {
    FarmEntityManager* farms = FarmEntityManager::instance.get();
    return farms ? farms->GetUnlockedFarmAmount() : 0;
  };
  // The string is the name the registry holds for the type. It is separate from the C++ name, so
  // renaming a class does not change it. A new ranch component needs its header included above and
  // a line in this list.
  ComponentRegistry::Register<PlayerDinoManager>("PlayerDinoManager");
  ComponentRegistry::Register<DinoDexManager>("DinoDexManager");
  ComponentRegistry::Register<ShelterEntityManager>("ShelterEntityManager");
  ComponentRegistry::Register<ShelterHandler>("ShelterHandler");
  ComponentRegistry::Register<ShelterIndexDatabase>("ShelterIndexDatabase");
  ComponentRegistry::Register<ShelterEntity>("ShelterEntity");
  ComponentRegistry::Register<ShelterProduction>("ShelterProduction");
  ComponentRegistry::Register<ShelterDinoArea>("ShelterDinoArea");
  ComponentRegistry::Register<ShelterDinoViewingPlace>("ShelterDinoViewingPlace");
  ComponentRegistry::Register<InteractableShelter>("InteractableShelter");
  // Declared in InteractableShelter.h next to the pen target. Several types here share a header
  // this way, so dropping one include can break more than one line.
  ComponentRegistry::Register<InteractableShelterSign>("InteractableShelterSign");
  ComponentRegistry::Register<InteractableFeedbox>("InteractableFeedbox");
  ComponentRegistry::Register<DinoShelter>("DinoShelter");
  // The class and its registered name have an underscore that the header's file name lacks, as
  // with the animation type below.
  ComponentRegistry::Register<DinoShelter_AI>("DinoShelter_AI");
  ComponentRegistry::Register<DinoShelter_Animation>("DinoShelter_Animation");
  ComponentRegistry::Register<DinoShelterUIHealth>("DinoShelterUIHealth");
  ComponentRegistry::Register<InteractableDinoShelter>("InteractableDinoShelter");
  ComponentRegistry::Register<EvolutionDinoHandler>("EvolutionDinoHandler");
  ComponentRegistry::Register<PetDino>("PetDino");
  ComponentRegistry::Register<DinoKandangAI>("DinoKandangAI");
  ComponentRegistry::Register<FarmEntityManager>("FarmEntityManager");
  ComponentRegistry::Register<FarmHandler>("FarmHandler");
  ComponentRegistry::Register<FarmIndexDatabase>("FarmIndexDatabase");
  ComponentRegistry::Register<FarmEntity>("FarmEntity");
  ComponentRegistry::Register<InteractableFarmingSlot>("InteractableFarmingSlot");
  ComponentRegistry::Register<InteractableFarmProduction>("InteractableFarmProduction");
  ComponentRegistry::Register<SkinFarmObjectData>("SkinFarmObjectData");
  // The database claims a persistent singleton and the manager a scene one, so the food stacks can
  // outlive the feeder that uses them.
  ComponentRegistry::Register<FeedBoxDatabase>("FeedBoxDatabase");
  ComponentRegistry::Register<FeedBoxManager>("FeedBoxManager");
  ComponentRegistry::Register<EggIncubator>("EggIncubator");
  ComponentRegistry::Register<EggIncubatorDatabase>("EggIncubatorDatabase");
  ComponentRegistry::Register<EggIncubatorManager>("EggIncubatorManager");
  ComponentRegistry::Register<UnlockEggIncubatorSign>("UnlockEggIncubatorSign");
  ComponentRegistry::Register<DinoAssistManager>("DinoAssistManager");
  ComponentRegistry::Register<DinoRideManager>("DinoRideManager");
}
