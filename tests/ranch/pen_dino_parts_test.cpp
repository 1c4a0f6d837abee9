// The small pen-dino parts a scene may place: the ready-to-evolve effect
// and the petting target, loaded from a template as a scene would.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Registration.h"
#include "core/data/ItemData.h"
#include "creatures/DinoSpeciesData.h"
#include "engine/runtime/Runtime.h"
#include "player/ObjectTakerController.h"
#include "ranch/DinoKandangAI.h"
#include "ranch/EvolutionDinoHandler.h"
#include "ranch/PetDino.h"
#include "tests/core/TempContent.h"

using namespace eng;

namespace {

// A simple pen dino: the effect handler, the state machine and the petting
// target on the root, the species model with its notice point below.
const char* kKandangDino = R"({"id": "root", "name": "Kandang Dino",
  "components": [{"type": "EvolutionDinoHandler", "_particleEffectEvolution": "fx/evo_ready"},
                 {"type": "DinoKandangAI"},
                 {"type": "PetDino", "interactableName": "Dino", "dinoKandangAI": {"ref": "root"}}],
  "children": [{"id": "model", "name": "Model",
                "components": [{"type": "DinoSpeciesData", "notificationParticleParent": {"ref": "notice"}}],
                "children": [{"id": "notice", "name": "Notice", "position": [0, 2, 0]}]}]})";

struct PenDinoParts : ::testing::Test {
  TempContent content;
  World world;
  GameObject* dino = nullptr;
  GameObject* notice = nullptr;

  void SetUp() override {
    world.MakeCurrent();
    RegisterAllTypes();
    content.Write("templates/ranch/kandang_dino.json", kKandangDino);
    content.Write("templates/fx/evo_ready.json", R"({"name": "Evo Sparkle"})");
    Templates::ClearCache();
    dino = Instantiate(TemplateRef{"ranch/kandang_dino"});
    ASSERT_NE(dino, nullptr);
    notice = GameObject::Find("Notice");
    ASSERT_NE(notice, nullptr);
  }
  size_t Effects() const { return notice->transform().children().size(); }
};

int Lines(const LogCapture& log, const std::string& text) {
  int n = 0;
  for (const LogLine& line : log.lines()) n += line.level == LogLevel::Info && line.text == text;
  return n;
}

TEST_F(PenDinoParts, TheEvolutionEffectAppearsAtTheModelsNoticeEachTimeTheDinoBecomesReady) {
  auto* handler = dino->GetComponent<EvolutionDinoHandler>();
  ASSERT_NE(handler, nullptr);
  EXPECT_FALSE(handler->_notificationParticleParent) << "taken from the model only when bound";
  auto owned = std::make_shared<OwnedDino>();
  handler->InitializeEffect(owned);
  // Bound twice to the same dino, it still shows one effect a time.
  handler->InitializeEffect(owned);
  EXPECT_EQ(handler->_notificationParticleParent.get(), notice);
  EXPECT_EQ(Effects(), 0u);

  owned->OnReadyToEvolution.Invoke();
  ASSERT_EQ(Effects(), 1u);
  EXPECT_EQ(notice->transform().children()[0]->gameObject()->name(), "Evo Sparkle");

  // Bound to another dino, the first one's readiness no longer shows here.
  auto other = std::make_shared<OwnedDino>();
  handler->InitializeEffect(other);
  owned->OnReadyToEvolution.Invoke();
  EXPECT_EQ(Effects(), 1u);
  other->OnReadyToEvolution.Invoke();
  EXPECT_EQ(Effects(), 2u);

  // Once the pen dino is gone, the record's event reaches nothing of it.
  world.Destroy(dino);
  world.RunFrames(1, 0.1f);
  other->OnReadyToEvolution.Invoke();
  EXPECT_EQ(world.FindObjectsOfType<EvolutionDinoHandler>().size(), 0u);
}

TEST_F(PenDinoParts, PettingLogsOnlyWithAnEmptyHandAndTheTargetKeepsTheBaseInteraction) {
  auto* taker = world.CreateGameObject("Hand")->AddComponent<ObjectTakerController>();
  auto* pet = dino->GetComponent<PetDino>();
  ASSERT_NE(pet, nullptr);
  EXPECT_EQ(pet->dinoKandangAI.get(), dino->GetComponent<DinoKandangAI>());
  world.RunFrames(1, 0.1f);
  EXPECT_EQ(pet->objectTakerController.get(), taker) << "taken on the first frame";

  LogCapture log;
  pet->GetPet();
  EXPECT_EQ(Lines(log, "Pet"), 1);
  ItemData stone;
  stone.id = "stone";
  taker->itemHolder = &stone;
  pet->GetPet();
  EXPECT_EQ(Lines(log, "Pet"), 1) << "nothing happens with something in the hand";

  EXPECT_EQ(pet->GetInteractName(), "Dino");
  pet->Interact();  // the base interaction does nothing
  EXPECT_EQ(Lines(log, "Pet"), 1);
}

}  // namespace
