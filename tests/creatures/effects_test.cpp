// The exploration scene's hit effects on the game's own effect templates:
// the manager listens from its first frame until it is destroyed, one
// floating number per applied hit, numbers that rise, fade and go, the
// screen placement of world texts, and the bones where a dino fell.
#include <gtest/gtest.h>

#include "creatures/ApplyDamageClass.h"
#include "creatures/CreatureTypes.h"
#include "creatures/ExplorationVFXManager.h"
#include "creatures/FXManagerCaller.h"
#include "creatures/HealthClass.h"
#include "engine/render/Camera.h"
#include "engine/render/DamageNumber.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldText.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/RuntimeTypes.h"

using namespace eng;

namespace {

constexpr float kStep = 0.0625f;  // exact in binary, so ages and heights are too

struct Effects : ::testing::Test {
  World world;
  ExplorationVFXManager* fx = nullptr;

  Effects() {
    RegisterRuntimeTypes();
    RegisterRenderTypes();
    RegisterCreatureTypes();
  }
  // The manager as the exploration scenes carry it.
  ExplorationVFXManager* MakeManager() {
    GameObject* go = world.CreateGameObject("ExplorationVFXManager");
    auto* player = world.CreateGameObject("Dino Dead FX", go)->AddComponent<FeedbackPlayer>();
    player->feedbacks.push_back({TemplateRef{"fx/dino_bones"}, Vec3(0)});
    fx = go->AddComponent<ExplorationVFXManager>();
    fx->dmgVfx = TemplateRef{"fx/damage_number"};
    fx->onDinoDeadFX = player;
    return fx;
  }
  HealthClass* Body(Vec3 at, int hp = 100) {
    GameObject* go = world.CreateGameObject("Body");
    go->transform().SetPosition(at);
    auto* h = go->AddComponent<HealthClass>();
    h->SetHealth(hp);
    return h;
  }
  static DamageClass Hit(int amount) {
    DamageClass d;
    d.amount = amount;
    return d;
  }
  std::vector<DamageNumber*> Numbers() { return world.FindObjectsOfType<DamageNumber>(); }
};

TEST_F(Effects, TheManagerListensFromItsFirstFrameUntilItIsDestroyed) {
  const int before = ApplyDamageClass::OnDamageApplied.ListenerCount();
  MakeManager();
  EXPECT_EQ(ExplorationVFXManager::instance.get(), fx);
  HealthClass* target = Body(Vec3(0));
  ApplyDamageClass::Apply(Hit(5), target);
  EXPECT_TRUE(Numbers().empty()) << "no number before the manager's first frame";
  world.Step(kStep);
  EXPECT_EQ(ApplyDamageClass::OnDamageApplied.ListenerCount(), before + 1);
  ApplyDamageClass::Apply(Hit(5), target);
  EXPECT_EQ(Numbers().size(), 1u);

  world.Destroy(fx->gameObject());
  world.Step(kStep);
  EXPECT_EQ(ApplyDamageClass::OnDamageApplied.ListenerCount(), before);
  for (int i = 0; i < 40; ++i) world.Step(kStep);  // the first number is gone by now
  ApplyDamageClass::Apply(Hit(5), target);
  EXPECT_TRUE(Numbers().empty()) << "a destroyed manager shows no more numbers";
}

TEST_F(Effects, EachAppliedHitShowsOneNumberWithItsAmountWhereItLanded) {
  MakeManager();
  world.Step(kStep);
  HealthClass* a = Body(Vec3(3, 0, -2));
  HealthClass* b = Body(Vec3(-4, 1, 6));
  HealthClass* c = Body(Vec3(0, 0, 9));
  HealthClass* shielded = Body(Vec3(8, 0, 8));
  shielded->isInvulnerable = true;
  ApplyDamageClass::Apply(Hit(7), a);
  ApplyDamageClass::Apply(Hit(12), std::vector<HealthClass*>{b, c, b});
  ApplyDamageClass::Apply(Hit(30), shielded);  // a hit that changes nothing shows nothing
  a->TakeDamage(Hit(3));                       // a direct hit past the damage helpers is not shown

  struct Expected {
    int amount;
    Vec3 at;
    const char* text;
  };
  const Expected expected[] = {
      {7, {3, 0, -2}, "7"}, {12, {-4, 1, 6}, "12"}, {12, {0, 0, 9}, "12"}, {12, {-4, 1, 6}, "12"}};
  std::vector<DamageNumber*> shown = Numbers();
  ASSERT_EQ(shown.size(), std::size(expected));
  for (size_t i = 0; i < shown.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(shown[i]->number(), static_cast<float>(expected[i].amount));
    EXPECT_EQ(shown[i]->transform().position(), expected[i].at);
    ASSERT_TRUE(shown[i]->label);
    EXPECT_EQ(shown[i]->label->text, expected[i].text);
    EXPECT_EQ(shown[i]->label->alpha, 1.0f);
  }
}

TEST_F(Effects, NumbersRiseAndFadeThenGo) {
  MakeManager();
  world.Step(kStep);
  ApplyDamageClass::Apply(Hit(9), Body(Vec3(1, 2, 3)));
  ASSERT_EQ(Numbers().size(), 1u);
  Handle<DamageNumber> number(Numbers()[0]);
  const float life = number->lifetime, fade = number->fadeTime, rise = number->riseSpeed;
  ASSERT_GT(fade, 0);
  ASSERT_LT(fade, life);
  float lastY = 2, lastAlpha = 1;
  bool fading = false;
  int frames = 0;
  while (number && frames < 200) {
    world.Step(kStep);
    ++frames;
    if (!number) break;
    const float y = number->transform().position().y;
    EXPECT_NEAR(y, 2 + rise * number->age(), 1e-4f);
    EXPECT_GT(y, lastY);
    const float alpha = number->label->alpha;
    EXPECT_LE(alpha, lastAlpha);
    if (number->age() <= life - fade) {
      EXPECT_EQ(alpha, 1.0f);
    }
    fading = fading || (alpha > 0 && alpha < 1);
    lastY = y;
    lastAlpha = alpha;
  }
  EXPECT_TRUE(fading);
  EXPECT_FALSE(number) << "the number removes itself at the end of its life";
  EXPECT_EQ(frames, static_cast<int>(std::ceil(life / kStep)));
}

TEST(WorldTextLayout, TextsFaceTheScreenAtAPhoneReadableSizeOverTheWorld) {
  World world;
  world.Service<Renderer>().SetScreenSize({1280, 720});
  GameObject* camObject = world.CreateGameObject("Camera");
  camObject->SetTag("MainCamera");
  Camera* camera = camObject->AddComponent<Camera>();
  auto text = [&](Vec3 at, const char* s) {
    auto* t = world.CreateGameObject("Text")->AddComponent<WorldText>();
    t->transform().SetPosition(at);
    t->text = s;
    t->fontSize = 40;
    return t;
  };
  WorldText* near = text(Vec3(0, 0, -5), "near");
  WorldText* far = text(Vec3(2, 0, -40), "far");
  text(Vec3(0, 0, 6), "behind");
  text(Vec3(0, 0, -2000), "beyond");
  text(Vec3(0, 0, -8), "faded")->alpha = 0;
  text(Vec3(0, 0, -8), "");
  WorldText* off = text(Vec3(0, 0, -8), "off");
  off->SetEnabled(false);
  WorldTextLayer& layer = world.Service<WorldTextLayer>();
  EXPECT_EQ(layer.texts().size(), 6u);  // the disabled one left the layer

  // A phone's screen in landscape (points), and a monitor's.
  for (Vec2 screen : {Vec2(800, 360), Vec2(1920, 1080)}) {
    SCOPED_TRACE(screen.y);
    world.Service<Renderer>().SetScreenSize(screen);
    std::vector<WorldTextItem> items;
    WorldTextLayer::Layout(layer.texts(), *camera, screen, items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].source, far);  // far to near: the nearest draws on top
    EXPECT_EQ(items[1].source, near);
    EXPECT_NEAR(items[1].centre.x, screen.x / 2, 0.01f);
    EXPECT_NEAR(items[1].centre.y, screen.y / 2, 0.01f);
    EXPECT_GT(items[0].centre.x, screen.x / 2);
    // The same share of the screen's height wherever it stands.
    for (const WorldTextItem& item : items) EXPECT_FLOAT_EQ(item.size, 40 * screen.y / 720);
    EXPECT_GE(items[1].size, 20.0f) << "at least 20 points on a phone";
  }
  // The layer draws between the 3D scene and the UI.
  EXPECT_LT(WorldTextLayer::kOverlayOrder, 100);
}

TEST_F(Effects, DeadBonesPlayWhereTheCallerStands) {
  GameObject* dino = world.CreateGameObject("Dino");
  dino->transform().SetPosition(Vec3(5, 1, 3));
  auto* caller = dino->AddComponent<FXManagerCaller>();
  MakeManager();
  world.Step(kStep);
  EXPECT_EQ(caller->fxManager.get(), fx);
  caller->SpawnDeadBones();
  std::vector<ParticleBurst*> bursts = world.FindObjectsOfType<ParticleBurst>();
  ASSERT_EQ(bursts.size(), 1u);
  Handle<ParticleBurst> bones(bursts[0]);
  EXPECT_EQ(bones->transform().position(), Vec3(5, 1, 3));
  EXPECT_TRUE(bones->playing());
  EXPECT_EQ(bones->pieceCount(), bones->count);
  EXPECT_GT(bones->count, 0);

  // Thrown up and out, the pieces come to rest on the burst's ground.
  bool rose = false;
  while (bones && bones->age() < bones->lifetime - bones->shrinkTime - kStep) {
    world.Step(kStep);
    for (Transform* child : bones->transform().children())
      rose = rose || child->position().y > 1 + bones->startHeight + 0.2f;
  }
  ASSERT_TRUE(bones);
  EXPECT_TRUE(rose);
  for (Transform* child : bones->transform().children()) {
    EXPECT_NEAR(child->position().y, 1.0f, 1e-4f);
    EXPECT_GT(Distance(child->position(), Vec3(5, 1, 3)), 0.3f);
  }
  for (int i = 0; i < 40 && bones; ++i) world.Step(kStep);
  EXPECT_FALSE(bones) << "the bones go at the end of the effect";

  // A caller that started with no manager in its scene plays nothing.
  world.Destroy(fx->gameObject());
  world.Step(kStep);
  auto* lonely = world.CreateGameObject("Lonely")->AddComponent<FXManagerCaller>();
  world.Step(kStep);
  lonely->SpawnDeadBones();
  EXPECT_TRUE(world.FindObjectsOfType<ParticleBurst>().empty());
}

}  // namespace
