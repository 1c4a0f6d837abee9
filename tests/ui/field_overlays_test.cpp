// The compass and the field overlays: marker places by angle, distance
// texts, markers following quest targets and a raider, the boss bar, the
// companion widget, its hunger bar, its action panel and the floating
// experience texts.
#include <gtest/gtest.h>

#include "core/notifications/NotificationManager.h"
#include "creatures/BossArenaManager.h"
#include "creatures/DamageClass.h"
#include "creatures/DinoBase.h"
#include "creatures/ExplorationManager.h"
#include "creatures/HealthClass.h"
#include "creatures/VillainVillager.h"
#include "engine/i18n/Localization.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/RectTransform.h"
#include "player/PlayerManager.h"
#include "quests/QuestManager.h"
#include "ranch/DinoAssistManager.h"
#include "ranch/PlayerDinoManager.h"
#include "ranch/ShelterEntityManager.h"
#include "tests/ui/HudGame.h"
#include "ui/GeneralCanvasManager.h"
#include "ui/cards/UIDinoCardStatus.h"
#include "ui/field/UIBossBar.h"
#include "ui/field/UICompassQuestTracker.h"
#include "ui/field/UIDinoAssistActionPanel.h"
#include "ui/field/UIDinoAssistFXManager.h"
#include "ui/field/UIDinoAssistHungerBar.h"
#include "ui/field/UIFxGainExp.h"
#include "ui/field/UISlotSign.h"

using namespace eng;
using namespace hud_test;

namespace {

// Checks the compass, sign boards, boss bar and companion overlays by changing the game's managers
// and reading back what the widgets show. Field starts a HudGame in English and supplies targets
// placed around the player, owned dinos and overlay objects. A test then moves a target, hurts a
// record or fires an event, steps the game where the widget works by the frame, and compares
// texts, fills, visibility and listener counts. Overlays that listen to an ExplorationManager need
// that manager to exist before they are made. The marker arithmetic alone is checked without a
// running game.
const DinoDataSO* Species(const char* id) { return AssetDatabase::Get().Find<DinoDataSO>(id); }

// Something in the world for a marker to follow.
class Raider : public Component {};

// The ranch in English, the words these checks name.
struct Field {
  HudGame g;
  // A bare HudGame comes up in Indonesian, as the slot sign test sees with "Kandang 2", so the
  // English texts expected below, such as "Ride", depend on this call.
  explicit Field(const char* name) : g(name) { Localization::Get().SetLocale("en"); }
  Transform& player() { return PlayerManager::instance->transform(); }
  GameObject* Target(Vec3 at) {
    GameObject* go = g.game.world.CreateGameObject("Target");
    go->transform().SetPosition(at);
    return go;
  }
  UICompassQuestTracker* compass() { return g.game.world.FindObjectOfType<UICompassQuestTracker>(); }
  // Straight ahead of the player, `metres` away at the player's height.
  Vec3 Ahead(float metres) {
    // The pitch is dropped before normalising, so the point is exactly `metres` away on the level.
    // A negative value lies behind the player: Ahead(-20) is 20 m at the back. The player must not
    // look straight up or down, as that would leave a zero vector to normalise.
    Vec3 f = player().forward();
    f.y = 0;
    return player().position() + glm::normalize(f) * metres;
  }
  // The record comes back through AddDino's second argument. Tests select it and change it
  // directly, and the widgets are expected to follow.
  OwnedDinoPtr Own(const char* species) {
    OwnedDinoPtr dino;
    PlayerDinoManager::instance->AddDino(Species(species), dino);
    return dino;
  }
  // An exploration manager for the overlays made after it.
  ExplorationManager* Exploration() {
    return g.game.world.CreateGameObject("Exploration")->AddComponent<ExplorationManager>();
  }
  GameObject* Make(const char* tmpl) {
    return Instantiate(TemplateRef{tmpl}, &GeneralCanvasManager::instance->transform());
  }
};

}  // namespace

TEST(Compass, MarkersSitByTheTargetsAngleAndPinBeyondHalfTheView) {
  // Forward is -z; the strip is 400 wide and the view 60 degrees.
  const Vec3 at(0, 0, 0), forward(0, 0, -1);
  // The offset grows with the angle, not with the sideways distance: 15 degrees of a 30 degree
  // half view gives 15 / 30 * 200 = 100, and 30 degrees gives 200, the edge. A target at 90
  // degrees would come to 600 and is held at 200. Height is ignored, so a target straight above
  // has no direction and counts as ahead. Dead behind has no nearer side, so the right is fixed
  // for it.
  struct Case {
    const char* where;
    Vec3 target;
    float x;
  } cases[] = {
      {"ahead", {0, 0, -10}, 0},
      {"a quarter of the view right", {std::tan(15 * Mathf::Deg2Rad) * 10, 0, -10}, 100},
      {"half the view right", {std::tan(30 * Mathf::Deg2Rad) * 10, 0, -10}, 200},
      {"a quarter of the view left", {-std::tan(15 * Mathf::Deg2Rad) * 10, 0, -10}, -100},
      {"to the right side", {10, 0, 0}, 200},
      {"to the left side", {-10, 0, 0}, -200},
      {"behind counts as right", {0, 0, 10}, 200},
      {"straight above", {0, 7, 0}, 0},
      {"ahead and high up", {0, 50, -10}, 0},
  };
  // The last two arguments are the view in degrees and half the strip's width. The extra check
  // after the loop puts a target at 45 degrees: a 120 degree view gives 45 / 60 * 200 = 150, where
  // the 60 degree view would pin it at 200.
  for (const Case& c : cases)
    EXPECT_NEAR(UICompassQuestTracker::MarkerOffset(at, forward, c.target, 60, 200), c.x, 0.05f) << c.where;
  // A wider view moves the same target less.
  EXPECT_NEAR(UICompassQuestTracker::MarkerOffset(at, forward, {10, 0, -10}, 120, 200), 150, 0.05f);
}

TEST(Compass, AQuestTargetIsFollowedWithItsDistance) {
  Field f("compass_quest");
  UICompassQuestTracker* compass = f.compass();
  ASSERT_NE(compass, nullptr);
  QuestManager* quests = QuestManager::instance.get();
  ASSERT_NE(quests, nullptr);
  GameObject* target = f.Target(f.Ahead(12.5f));
  quests->transformActiveSpecialQuest = target;
  f.g.Step();
  ASSERT_TRUE(f.g.ui.IsVisible("Compass/Special Quest Marker"));
  EXPECT_EQ(f.g.ui.Text("Compass/Special Quest Marker/Distance"), "12m");  // 12.5 rounds to even
  EXPECT_NEAR(compass->objectiveMarkerTransformSpecialQuest->anchoredPosition.x, 0, 0.5f);

  // The player walks on: the target ends up behind, pinned right.
  target->transform().SetPosition(f.Ahead(-13.5f));
  f.g.Step();
  // 13.5 goes up to 14 where 12.5 went down to 12. The pair holds the text to rounding ties to
  // even: cutting off the fraction would give 13 here, and rounding halves up would have given 13
  // there.
  EXPECT_EQ(f.g.ui.Text("Compass/Special Quest Marker/Distance"), "14m");
  EXPECT_NEAR(compass->objectiveMarkerTransformSpecialQuest->anchoredPosition.x, compass->compassBar->size().x / 2,
              0.5f);

  target->SetActive(false);  // an inactive target has no marker
  f.g.Step();
  EXPECT_FALSE(f.g.ui.IsVisible("Compass/Special Quest Marker"));
  // The reference is cleared before the target is switched on again, so this time only the missing
  // target can keep the marker hidden.
  quests->transformActiveSpecialQuest = nullptr;
  target->SetActive(true);
  f.g.Step();
  EXPECT_FALSE(f.g.ui.IsVisible("Compass/Special Quest Marker"));
  // No target gives an empty text, not "0m".
  EXPECT_EQ(compass->DistaceFromPlayer(nullptr), "");
}

// Two targets almost in line put their markers on one spot: the second
// distance goes to a row of its own instead of over the first ("10m" over
// "9m"); apart again, both are back under their markers.
TEST(Compass, DistancesOfNearMarkersDoNotOverlap) {
  Field f("compass_stack");
  ASSERT_NE(f.compass(), nullptr);
  QuestManager* quests = QuestManager::instance.get();
  GameObject* main = f.Target(f.Ahead(10));
  // 0.2 m to the side at 9 m is at most about 1.3 degrees, so both markers land on nearly the same
  // spot, while the distance stays between 8.8 and 9.2 and reads "9m".
  GameObject* side = f.Target(f.Ahead(9) + Vec3(0.2f, 0, 0));
  quests->transformActiveMainQuest = main;
  quests->transformActiveSideQuest = side;
  f.g.Step();
  // The labels hang under different markers, so only their screen rectangles can be compared with
  // each other.
  auto rect = [&](const char* label) { return f.g.ui.Find(label)->GetComponent<RectTransform>()->screenRect(); };
  const char* mainLabel = "Compass/Main Quest Marker/Distance";
  const char* sideLabel = "Compass/Side Quest Marker/Distance";
  ASSERT_TRUE(f.g.ui.IsVisible(mainLabel));
  ASSERT_TRUE(f.g.ui.IsVisible(sideLabel));
  EXPECT_EQ(f.g.ui.Text(mainLabel), "10m");
  EXPECT_EQ(f.g.ui.Text(sideLabel), "9m");
  EXPECT_TRUE(rect(mainLabel).Intersect(rect(sideLabel)).empty());
  // Taken while the labels are stacked. Both must sit at this height later, which shows that the
  // main label held the first row all along and the side label was the one moved.
  const float under = rect(mainLabel).y;

  // The shift is along world x, so it parts the markers only while the player faces mostly along
  // z. Across the line of sight, 6 m at a distance of 9 m is about 34 degrees.
  side->transform().SetPosition(f.Ahead(9) + Vec3(6, 0, 0));
  f.g.Step();
  EXPECT_TRUE(rect(mainLabel).Intersect(rect(sideLabel)).empty());
  EXPECT_FLOAT_EQ(rect(sideLabel).y, under) << "apart, both sit in the first row";
  EXPECT_FLOAT_EQ(rect(mainLabel).y, under);
}

TEST(Compass, ARaidOnAPenShowsTheRaiderUntilItIsGone) {
  Field f("compass_raid");
  UICompassQuestTracker* compass = f.compass();
  ASSERT_NE(compass, nullptr);
  ShelterEntityManager* pens = ShelterEntityManager::instance.get();
  ASSERT_NE(pens, nullptr);
  EXPECT_FALSE(f.g.ui.IsVisible("Compass/Villain Marker"));
  GameObject* raider = f.Target(f.Ahead(30));
  // An attacker can be any component. Raider has no behaviour of its own, so the marker can rest
  // only on where its object is and whether it still exists.
  compass->ShowAttacker(raider->AddComponent<Raider>());
  // Shown at once, before the next frame.
  EXPECT_TRUE(compass->objectiveMarkerTransformVillain->gameObject()->activeSelf());
  EXPECT_EQ(compass->textDistanceVillain->text, "30m");
  f.g.Step();
  EXPECT_TRUE(f.g.ui.IsVisible("Compass/Villain Marker"));
  f.g.game.world.Destroy(raider);
  // Two frames leave room for the marker to go one frame after the raider's removal takes effect.
  f.g.Step(2);
  EXPECT_FALSE(f.g.ui.IsVisible("Compass/Villain Marker"));

  // The compass hears the pen manager while it exists, and not after.
  const int before = pens->OnShelterAttacked.ListenerCount();
  f.g.game.world.Destroy(compass->gameObject());
  f.g.Step();
  // The count was read with the compass alive, so exactly one listener has to go with it. One left
  // behind would be called for a destroyed compass at the next raid.
  EXPECT_EQ(pens->OnShelterAttacked.ListenerCount(), before - 1);
}

TEST(Compass, FollowsTheVillainThePenManagerReports) {
  Field f("compass_villain");
  ShelterEntityManager* pens = ShelterEntityManager::instance.get();
  ASSERT_NE(pens, nullptr);
  ASSERT_FALSE(pens->shelterStatuses.empty());
  // front() on an empty list is undefined, hence the assertion before it.
  const ShopItemDataSO_ShelterSlot* slot = pens->shelterStatuses.front().shelterIndex.get();
  GameObject* body = f.Target(f.Ahead(-20));  // raiding behind the player
  VillainVillager* villain = body->AddComponent<VillainVillager>();
  // The report has to reach the compass within this call, because the distance text is read before
  // any step.
  pens->VillainStartAttackShelter(slot, villain);
  EXPECT_EQ(f.compass()->textDistanceVillain->text, "20m");
  f.g.Step();
  EXPECT_TRUE(f.g.ui.IsVisible("Compass/Villain Marker"));
  // A target behind is pinned to the right end, which is half the bar's width from the centre.
  EXPECT_NEAR(f.compass()->objectiveMarkerTransformVillain->anchoredPosition.x, f.compass()->compassBar->size().x / 2,
              0.5f);
  pens->VillainFinishAttackShelter(slot, villain);
  f.g.game.world.Destroy(body);  // it vanishes after the raid
  f.g.Step(2);
  EXPECT_FALSE(f.g.ui.IsVisible("Compass/Villain Marker"));
}

// The ranch's sign boards say what a slot for sale is and what it costs,
// in the language chosen, and show their words only to a camera in front
// of them with nothing in between.
TEST(SlotSign, NamesTheSlotAndItsPriceAndShowsOnlyFromTheFront) {
  // This test uses HudGame without Field, because it needs the Indonesian texts first and switches
  // to English itself.
  HudGame g("slot_sign");
  UISlotSign* pen2 = nullptr;
  UISlotSign* anvil = nullptr;
  for (UISlotSign* sign : g.game.world.FindObjectsOfType<UISlotSign>(true)) {
    // A sign can be without a slot, so the slot is tested before its id is read. The anvil's sign
    // is picked by its object's name instead.
    if (sign->slot && sign->slot->id == "shop_pen_2") pen2 = sign;
    if (sign->gameObject()->name() == "Anvil") anvil = sign;
  }
  ASSERT_NE(pen2, nullptr);
  ASSERT_NE(anvil, nullptr);
  EXPECT_EQ(pen2->textTitle->text, "Kandang 2");
  EXPECT_EQ(pen2->textPrice->text, "TQ 1000  /  D 25");
  EXPECT_EQ(anvil->textTitle->text, "Pandai Besi");
  Localization::Get().SetLocale("en");
  // No step follows the change of locale: the signs must rewrite their texts when the language
  // changes, not on a later frame.
  EXPECT_EQ(pen2->textTitle->text, "Pen 2");
  EXPECT_EQ(anvil->textTitle->text, "Blacksmith");

  const Vec3 board = pen2->board->transform().position();
  // The readable face looks against the board's forward axis, so a viewer in front stands on the
  // negated side.
  const Vec3 front = -pen2->board->transform().forward();
  EXPECT_TRUE(pen2->SeenFrom(board + front * 4.0f + Vec3(0, 0.2f, 0)));
  EXPECT_FALSE(pen2->SeenFrom(board - front * 4.0f)) << "from behind";
  EXPECT_FALSE(pen2->SeenFrom(board + front * (pen2->visibleDistance + 1))) << "too far";
  GameObject* wall = g.game.world.CreateGameObject("Wall");
  wall->transform().SetPosition(board + front * 2.0f);
  wall->AddComponent<BoxCollider>()->size = {3, 3, 0.2f};
  // The wall was placed without a physics step, so its collider's pose has to be brought up to
  // date before a sight line can hit it. The viewpoint is the one that passed above, 4 m out with
  // the wall at 2 m, so only the wall can change the answer.
  Physics::SyncTransforms();
  EXPECT_FALSE(pen2->SeenFrom(board + front * 4.0f + Vec3(0, 0.2f, 0))) << "behind a wall";
}

TEST(BossBar, NamesTheBossAndRedrawsOnEveryHit) {
  Field f("boss_bar");
  GameObject* barObject = Instantiate(TemplateRef{"ui/boss_bar"});
  ASSERT_NE(barObject, nullptr);
  UIBossBar* bar = barObject->GetComponentInChildren<UIBossBar>();
  GameObject* body = f.g.game.world.CreateGameObject("Boss");
  HealthClass* health = body->AddComponent<HealthClass>();
  DinoBase* boss = body->AddComponent<DinoBase>();
  boss->dinoData = Species("trex");
  health->maxHealth = 400;
  health->currentHealth = 400;
  // The species and the health are filled in first, so the bar has a name and a full 400 of 400 to
  // draw when it takes the boss.
  bar->SetBoss(boss);
  f.g.Step();
  EXPECT_EQ(f.g.ui.Text("Boss Bar/Box/Name"), Species("trex")->dinoName);
  EXPECT_FLOAT_EQ(bar->bossHealthBar->fill(), 1);
  health->currentHealth = 100;
  // Writing the field alone tells the bar nothing; the event makes it redraw. There is no step
  // before the check, and 100 of 400 gives 0.25.
  health->OnTakeDamage.Invoke(nullptr);
  EXPECT_FLOAT_EQ(bar->bossHealthBar->fill(), 0.25f);
  EXPECT_EQ(bar->bossHealthBar->textRealAmount->text, "100/400");
  bar->TakeOutBoss();
  health->currentHealth = 50;
  // 50 of 400 would draw 0.125. A fill still at 0.25 shows that the bar stopped listening when the
  // boss was taken out.
  health->OnTakeDamage.Invoke(nullptr);
  EXPECT_FLOAT_EQ(bar->bossHealthBar->fill(), 0.25f);
}

TEST(BossBar, TheLakesArenaHandsItsBossToTheBarAndHidesItWhenTheBossFalls) {
  Field f("boss_lake");
  SceneManager::Get().LoadSceneNow("Danau Scene");
  // The arena gets two seconds to start and bring out its boss. The arena, boss and bar are looked
  // up only afterwards, in the new scene.
  f.g.game.Run(2.0f);
  BossArenaManager* arena = f.g.game.world.FindObjectOfType<BossArenaManager>();
  ASSERT_NE(arena, nullptr);
  DinoBase* boss = arena->dinoBoss.get();
  ASSERT_NE(boss, nullptr);
  UIBossBar* bar = f.g.game.world.FindObjectOfType<UIBossBar>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->dinoBoss.get(), boss);
  ASSERT_TRUE(f.g.ui.IsVisible("Boss Bar/Box"));
  EXPECT_EQ(f.g.ui.Text("Boss Bar/Box/Name"), boss->dinoData->dinoName);
  DamageClass hit;
  hit.amount = 10;
  hit.damageSource = PlayerManager::instance->gameObject();
  boss->health->TakeDamage(hit);
  // The expected fill comes from the health actually left, not from the maximum less 10, so the
  // check holds however a hit is scaled. The cast keeps the fraction in the division.
  EXPECT_FLOAT_EQ(bar->bossHealthBar->fill(),
                  static_cast<float>(boss->health->currentHealth) / boss->health->maxHealth);
  // Far more than the boss has left, so one blow fells it.
  hit.amount = 100000;
  boss->health->TakeDamage(hit);
  f.g.Step();
  EXPECT_FALSE(f.g.ui.IsVisible("Boss Bar/Box"));
}

TEST(CompanionWidget, HiddenWithoutACompanionAndRideOnlyForRideableOnes) {
  Field f("companion_widget");
  ASSERT_EQ(PlayerDinoManager::instance->selectedAssistDino, nullptr);
  EXPECT_FALSE(f.g.ui.IsVisible("Companion/Info"));

  OwnedDinoPtr raptor = f.Own("raptor");
  PlayerDinoManager::instance->SelectDinoAssist(raptor);
  f.g.Step();
  ASSERT_TRUE(f.g.ui.IsVisible("Companion/Info"));
  EXPECT_EQ(f.g.ui.Text("Companion/Info/Companion Card/Name"), Species("raptor")->dinoName);
  EXPECT_EQ(f.g.ui.Text("Companion/Info/Companion Card/Level"), "Lv." + std::to_string(raptor->level));
  // The Ride button shows for a raptor too. Here the refusal comes on the click, as a warning,
  // while the action panel makes its own button not interactable.
  EXPECT_TRUE(f.g.ui.IsVisible("Companion/Info/Btn Ride"));
  EXPECT_FALSE(f.g.ui.IsVisible("Companion/Info/Btn Get Off"));

  NotificationManager* toasts = NotificationManager::instance.get();
  ASSERT_NE(toasts, nullptr);
  // Cleared so that the comparison below sees only what this click queues.
  toasts->warningQueues.clear();
  ASSERT_TRUE(f.g.ui.Click("Companion/Info/Btn Ride"));
  EXPECT_EQ(toasts->warningQueues, std::vector<std::string>{"This dino can't be ridden"});
  EXPECT_FALSE(DinoAssistManager::instance->IsRiding());

  // The companion's hunger shows on its own bar; no companion empties it.
  UIDinoAssistHungerBar* hunger = f.g.game.world.FindObjectOfType<UIDinoAssistHungerBar>();
  ASSERT_NE(hunger, nullptr);
  PlayerDinoManager::instance->SelectDinoAssist(nullptr);
  f.g.Step();
  EXPECT_FALSE(f.g.ui.IsVisible("Companion/Info"));
  // Without a companion the bar falls back to "0/99" and does not keep the raptor's last numbers.
  EXPECT_EQ(hunger->hungerBar->textRealAmount->text, "0/99");
  EXPECT_FLOAT_EQ(hunger->hungerBar->fill(), 0);
}

TEST(CompanionHungerBar, FollowsTheFieldAndLetsGoOfBothFieldEventsWhenRemoved) {
  Field f("companion_hunger");
  OwnedDinoPtr raptor = f.Own("raptor");
  PlayerDinoManager::instance->SelectDinoAssist(raptor);
  ExplorationManager* field = f.Exploration();
  // The field manager already exists here, so this widget's bar can find it and pass its two
  // events on. The step after it gives the bar its first frame before the events are fired.
  GameObject* widget = f.Make("ui/companion_widget");
  ASSERT_NE(widget, nullptr);
  f.g.Step();
  UIDinoAssistHungerBar* bar = widget->GetComponentInChildren<UIDinoAssistHungerBar>();
  int empties = 0, recoveries = 0;
  bar->OnHungerEmpty.AddListener([&] { ++empties; });
  bar->OnHungerNotEmpty.AddListener([&] { ++recoveries; });
  field->OnHungerDinoEmpty.Invoke();
  field->OnHungerRecoverNotEmpty.Invoke();
  EXPECT_EQ(empties, 1);
  EXPECT_EQ(recoveries, 1);
  raptor->DecreaseHungerDino(10);
  EXPECT_FLOAT_EQ(bar->hungerBar->fill(), raptor->currentHunger / raptor->maxHunger);

  // Counts are compared before and after, not with zero, since the ranch's own HUD may be
  // listening to the same dino.
  const int emptyBefore = field->OnHungerDinoEmpty.ListenerCount();
  const int recoverBefore = field->OnHungerRecoverNotEmpty.ListenerCount();
  const int hungerBefore = raptor->OnHungerChanged.ListenerCount();
  f.g.game.world.Destroy(widget);
  f.g.Step();
  EXPECT_EQ(field->OnHungerDinoEmpty.ListenerCount(), emptyBefore - 1);
  EXPECT_EQ(field->OnHungerRecoverNotEmpty.ListenerCount(), recoverBefore - 1);
  // the bar and the widget's card both let go of the dino
  EXPECT_EQ(raptor->OnHungerChanged.ListenerCount(), hungerBefore - 2);
  field->OnHungerRecoverNotEmpty.Invoke();  // nothing left to call
  EXPECT_EQ(recoveries, 1);
}

TEST(CompanionActionPanel, RideButtonByTheSpeciesAndHealthFromTheRecord) {
  Field f("companion_panel");
  struct Case {
    const char* species;
    bool rideable;
  } cases[] = {{"raptor", false}, {"brachio", true}};
  ExplorationManager* field = f.Exploration();
  for (const Case& c : cases) {
    OwnedDinoPtr record = f.Own(c.species);
    GameObject* body = f.g.game.world.CreateGameObject("Companion Body");
    body->AddComponent<HealthClass>();
    DinoBase* dino = body->AddComponent<DinoBase>();
    dino->dinoData = Species(c.species);
    // The body, the record and the custom name are all set before the panel opens, so it has them
    // to draw from the start.
    field->dinoAssist = dino;
    field->playersDinoAssist = record;
    record->playerRenameDino = "Buddy";
    GeneralCanvasManager::instance->OpenDinoAssistActionPanel();
    f.g.Step();
    UIDinoAssistActionPanel* panel =
        GeneralCanvasManager::instance->currentUIDinoAssistActionPanel->GetComponent<UIDinoAssistActionPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->btnRide->interactable, c.rideable) << c.species;
    EXPECT_EQ(f.g.ui.Text("Companion Panel/Box/Btn Ride"), "Ride");
    EXPECT_EQ(f.g.ui.Text("Companion Panel/Box/Companion Card/Name"), Species(c.species)->dinoName);
    EXPECT_EQ(f.g.ui.Text("Companion Panel/Box/Companion Card/Custom Name"), "Buddy");
    // The damage goes to the owned record, not to the body's HealthClass, and the bar must show
    // the record's numbers without waiting for a step.
    record->TakeDamageHealth(1);
    EXPECT_EQ(panel->dinoHPBar->textRealAmount->text,
              std::to_string(record->currentHealth) + "/" + std::to_string(record->maxHealth));
    ASSERT_TRUE(f.g.ui.Click("Companion Panel/Box/Btn Close"));
    // Each round uses a new record that is never selected as the companion, so the panel is its
    // only expected listener and closing must bring the count to zero at once.
    EXPECT_EQ(record->OnHealthChanged.ListenerCount(), 0);
  }
}

TEST(ExpTexts, EveryGainMakesItsOwnText) {
  Field f("exp_texts");
  ExplorationManager* field = f.Exploration();
  GameObject* widget = f.Make("ui/companion_widget");
  f.g.Step();
  UIDinoAssistFXManager* fx = widget->GetComponentInChildren<UIDinoAssistFXManager>();
  ASSERT_NE(fx, nullptr);
  // The gains come with no step between them, so all three texts must exist together. A single
  // text used again for each gain would leave a count of 1.
  for (int i = 0; i < 3; ++i) field->OnDinoAssistGainEXP.Invoke(150);
  std::vector<UIFxGainExp*> texts = f.g.game.world.FindObjectsOfType<UIFxGainExp>();
  ASSERT_EQ(texts.size(), 3u);
  for (UIFxGainExp* t : texts) {
    EXPECT_EQ(t->textExpGained->text, "+150EXP");
    EXPECT_EQ(t->transform().parent(), &fx->transform());
  }
  f.g.game.Run(2.0f);  // the template removes them
  EXPECT_TRUE(f.g.game.world.FindObjectsOfType<UIFxGainExp>().empty());
}
