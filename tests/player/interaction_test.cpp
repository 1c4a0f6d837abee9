// The interaction ray: the nearest interactable in range, events only on a
// change, components looked up on the hit's own object, the interact
// button, and the quest gate.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/player/PlayerKit.h"

using namespace player_test;

namespace {

class CountingInteractable : public InteractableObject {
 public:
  int used = 0;
  void Interact() override { ++used; }
};

struct Ray : ::testing::Test {
  Assets assets;
  std::filesystem::path file = FreshSaveFile();
  Game game{assets, file};
  World& w = game.world;
  PlayerInteraction* ray = game.player->GetComponent<PlayerInteraction>();
  GameObject* camera = w.CreateGameObject("camera");
  std::vector<std::string> found;

  // The camera stands at height 1, level with the targets. The subscription turns the event stream
  // into names, and a null target is written as "none".
  Ray() {
    camera->transform().SetPosition({0, 1, 0});
    ray->_camera = camera;
    ray->range = 5;
    ray->OnInteractableFound.Subscribe(
        [this](InteractableObject* t) { found.push_back(t ? t->gameObject()->name() : "none"); });
  }
  GameObject* Box(const std::string& name, Vec3 pos) {
    GameObject* go = w.CreateGameObject(name);
    go->transform().SetPosition(pos);
    go->AddComponent<BoxCollider>();
    return go;
  }
  CountingInteractable* Target(const std::string& name, Vec3 pos) {
    return Box(name, pos)->AddComponent<CountingInteractable>();
  }
  // Yaw 0 looks along -z, -90 along +x and -135 midway between +x and +z. The step is what makes
  // the ray run, so each Look is one frame of looking.
  void Look(float yawDegrees) {
    camera->transform().SetRotation(QuatFromEuler({0, yawDegrees, 0}));
    game.Step();
  }
};

TEST_F(Ray, FindsTheNearestInRangeAndReportsOnlyChanges) {
  CountingInteractable* sign = Target("sign", {0, 1, -3});
  // At 4.5 m it lies inside the range of 5, so only the nearer sign keeps it from being found.
  Target("behind sign", {0, 1, -4.5f});
  Target("far", {4.9f, 1, 4.9f});  // 6.9 m away along its diagonal: out of range
  Box("wall", {3, 1, 0});          // plain scenery
  Look(0);
  Look(0);
  EXPECT_EQ(found, std::vector<std::string>{"sign"});
  ray->Interact();
  EXPECT_EQ(sign->used, 1);
  // A hit without an interactable raises "none". The next look finds nothing either, which is no
  // change, so the two looks leave a single entry.
  Look(-90);   // the wall
  Look(-135);  // the far one
  EXPECT_EQ(found, (std::vector<std::string>{"sign", "none"}));
  ray->Interact();  // nothing in front: nothing happens
  EXPECT_EQ(sign->used, 1);
}

TEST_F(Ray, LookingFromOneTargetToAnotherRaisesOneEvent) {
  Target("a", {0, 1, -2});
  Target("b", {2, 1, 0});
  Look(0);
  // The change goes straight from a to b, with no "none" between them.
  Look(-90);
  EXPECT_EQ(found, (std::vector<std::string>{"a", "b"}));
}

TEST_F(Ray, TheComponentMustSitOnTheHitObjectOrItsBody) {
  GameObject* parent = w.CreateGameObject("pen");
  parent->AddComponent<CountingInteractable>();
  GameObject* child = Box("pen collider", {0, 1, -2});
  child->transform().SetParent(&parent->transform());
  Look(0);
  EXPECT_TRUE(found.empty());

  // The collider is again on a child, but the cart has a Rigidbody, and the hit resolves to that
  // body's object. The pen has no body, so its component stays out of reach.
  GameObject* body = w.CreateGameObject("cart");
  body->transform().SetPosition({2, 1, 0});
  body->AddComponent<Rigidbody>()->isKinematic = true;
  body->AddComponent<CountingInteractable>();
  GameObject* wheel = w.CreateGameObject("wheel");
  wheel->transform().SetParent(&body->transform(), false);
  wheel->AddComponent<BoxCollider>();
  Look(-90);
  EXPECT_EQ(found, std::vector<std::string>{"cart"});
}

TEST_F(Ray, ADestroyedTargetCountsAsNone) {
  GameObject* pickup = Target("pickup", {0, 1, -2})->gameObject();
  Look(0);
  // The target vanishes without an event: looking at the empty spot afterwards adds no "none" to
  // found.
  w.Destroy(pickup);
  Look(0);
  EXPECT_EQ(found, std::vector<std::string>{"pickup"});
}

TEST_F(Ray, QuestGate) {
  QuestDataSO required, exceptionA, exceptionB;
  InteractableObject* gate = Target("gate", {0, 1, -2});
  struct Case {
    const char* name;
    bool gateOn;
    bool requiredSet;
    bool requiredDone;
    std::vector<const QuestDataSO*> exceptions;
    std::vector<const QuestDataSO*> active;
    bool open;
  };
  // One active exception excuses an unfinished requirement: with A and B listed and B active the
  // gate opens, with A listed and nothing active it stays shut.
  const std::vector<Case> cases = {
      {"gate off", false, true, false, {}, {}, true},
      {"no quest named", true, false, false, {}, {}, true},
      {"requirement done", true, true, true, {&exceptionA}, {}, true},
      {"requirement open, an exception active", true, true, false, {&exceptionA, &exceptionB}, {&exceptionB}, true},
      {"requirement open, no exception active", true, true, false, {&exceptionA}, {}, false},
      {"requirement open, no exceptions", true, true, false, {}, {}, false},
  };
  for (const Case& c : cases) {
    // One gate serves every row, so each pass rewrites all of its state, the exceptions included.
    gate->isNeedQuestRequirementToInteract = c.gateOn;
    gate->questRequirementToInteract = c.requiredSet ? AssetRef<QuestDataSO>(&required) : AssetRef<QuestDataSO>();
    gate->questsException.clear();
    for (const QuestDataSO* q : c.exceptions) gate->questsException.emplace_back(q);
    game.engines->completed =
        c.requiredDone ? std::vector<const QuestDataSO*>{&required} : std::vector<const QuestDataSO*>{};
    game.engines->active = c.active;
    EXPECT_EQ(gate->IsCanInteract(), c.open) << c.name;
  }
}

}  // namespace
