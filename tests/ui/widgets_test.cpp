// The shared widgets on their authored templates: bar texts, price button,
// item slot, frame animation and the world health bar.
#include <gtest/gtest.h>

#include <cmath>

#include "core/settings/SfxManager.h"
#include "economy/CurrencyManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "player/InventoryManager.h"
#include "tests/ui/GameUiKit.h"
#include "ui/Btn_Base.h"
#include "ui/HealthBarUIWorld.h"
#include "ui/SpriteAnimationUI.h"
#include "ui/UIButtonCost.h"
#include "ui/UIItemSlot.h"
#include "ui/UIProgressBar.h"

using namespace game_ui_test;

namespace {

using Widgets = GameUi;

// One table covers the int, float and plain fill forms of `SetProgress`. The argument types in
// each row choose the overload, so the literals' decimal points and suffixes matter.
TEST_F(Widgets, ProgressBarFillAndTexts) {
  UIProgressBar* bar = MakeWith<UIProgressBar>("ui/progress_bar");
  ASSERT_NE(bar, nullptr);
  struct Case {
    const char* what;
    std::function<void()> set;
    float fill;
    const char* percent;
    const char* amount;  // null: the call writes none
  };
  // A zero total gives a fill of 0 instead of a division, while the amount text still shows what
  // was passed, such as "5/0". Float amounts are rounded up: 2.1 of 9.5 reads "3/10", though the
  // fill stays 0.221 and shows "22%". Percentages round halves to the even number, so 12.5 becomes
  // 12 and 13.5 becomes 14.
  const Case cases[] = {
      {"ints 0/0", [&] { bar->SetProgress(0, 0); }, 0, "0%", "0/0"},
      {"ints 3/10", [&] { bar->SetProgress(3, 10); }, 0.3f, "30%", "3/10"},
      {"ints over a zero total", [&] { bar->SetProgress(5, 0); }, 0, "0%", "5/0"},
      {"floats below zero", [&] { bar->SetProgress(-5.0f, 10.0f); }, 0, "0%", "0/10"},
      {"floats round up", [&] { bar->SetProgress(2.1f, 9.5f); }, 2.1f / 9.5f, "22%", "3/10"},
      {"floats over a zero total", [&] { bar->SetProgress(4.0f, 0.0f); }, 0, "0%", "4/0"},
      {"fill half to even down", [&] { bar->SetProgress(0.125f); }, 0.125f, "12%", nullptr},
      {"fill half to even up", [&] { bar->SetProgress(0.135f); }, 0.135f, "14%", nullptr},
  };
  for (const Case& c : cases) {
    // Overwrites the text left by the previous row. For rows whose `amount` is null the dash must
    // survive, which proves that the call did not write the label.
    ui.Find("Progress Bar/Amount")->GetComponent<Label>()->SetText("-");
    c.set();
    world.Step(kDt);
    EXPECT_NEAR(ui.Fill("Progress Bar/Fill"), c.fill, 1e-6f) << c.what;
    EXPECT_EQ(ui.Text("Progress Bar/Percent"), c.percent) << c.what;
    EXPECT_EQ(ui.Text("Progress Bar/Amount"), c.amount ? c.amount : "-") << c.what;
  }
}

// The bar must still fill when it has no text to write: 1 of 4 gives 0.25. Both labels stay empty,
// one through its switch and the other because the bar no longer has a reference to it.
TEST_F(Widgets, ProgressBarTextsAreSkippedWhenSwitchedOffOrMissing) {
  UIProgressBar* bar = MakeWith<UIProgressBar>("ui/progress_bar");
  bar->isIncludeTextPercent = false;
  bar->textRealAmount = nullptr;  // a label the template lost
  bar->SetProgress(1, 4);
  EXPECT_FLOAT_EQ(bar->fill(), 0.25f);
  EXPECT_EQ(ui.Text("Progress Bar/Percent"), "");
  EXPECT_EQ(ui.Text("Progress Bar/Amount"), "");
}

TEST_F(Widgets, ProgressBarLerpCountsUpAndLandsOnTheTarget) {
  UIProgressBar* bar = MakeWith<UIProgressBar>("ui/progress_bar");
  bar->SetProgress(0.0f);
  bar->SetProgressLerp(1.0f, 0.5f);
  Run(0.2f);
  // After 0.2 of 0.5 seconds an even rise would stand at 0.4. The wide band leaves room for the
  // step size, while the text must match whatever the fill is at that moment.
  EXPECT_GT(bar->fill(), 0.2f);
  EXPECT_LT(bar->fill(), 0.6f);
  EXPECT_EQ(ui.Text("Progress Bar/Percent"), UIProgressBar::PercentText(bar->fill()));
  Run(0.4f);
  // Compared exactly, since the animation has to end on the target itself and not merely close to
  // it. By now 0.6 seconds have passed, more than the duration.
  EXPECT_EQ(bar->fill(), 1.0f);
  EXPECT_EQ(ui.Text("Progress Bar/Percent"), "100%");
}

TEST_F(Widgets, ProgressBarLerpWithoutTimeWritesItsFinalTextAtOnce) {
  UIProgressBar* bar = MakeWith<UIProgressBar>("ui/progress_bar");
  for (float duration : {0.0f, -1.0f}) {
    // Resets the bar so that the negative duration cannot pass on the 0.75 left by the zero one.
    // No step runs before the checks, so both values must be written inside the call.
    bar->SetProgress(0.1f);
    bar->SetProgressLerp(0.75f, duration);
    EXPECT_EQ(bar->fill(), 0.75f) << duration;
    EXPECT_EQ(ui.Text("Progress Bar/Percent"), "75%") << duration;
  }
}

TEST_F(Widgets, PriceButtonShowsACostOrAPlainText) {
  // The icon path for a diamond price is taken from the currency manager, so one has to exist
  // before the cost is set.
  world.CreateGameObject("Wallet")->AddComponent<CurrencyManager>()->iconDiamond = "ui/icons/diamond.png";
  UIButtonCost* price = MakeWith<UIButtonCost>("ui/button_cost");
  price->SetCost(Cost{CURRENCY_TYPE::DIAMOND, 20});
  world.Step(kDt);
  EXPECT_EQ(ui.Text("Button Cost/Cost"), "D 20");
  EXPECT_TRUE(ui.IsVisible("Button Cost/Icon"));
  EXPECT_EQ(ui.Find("Button Cost/Icon")->GetComponent<Image>()->sprite, "ui/icons/diamond.png");

  // A plain text has no currency, so the icon shown by the previous price must be hidden again.
  price->SetCost("Owned");
  world.Step(kDt);
  EXPECT_EQ(ui.Text("Button Cost/Cost"), "Owned");
  EXPECT_FALSE(ui.IsVisible("Button Cost/Icon"));

  int clicks = 0;
  price->GetButton()->onClick.Subscribe([&] { ++clicks; });
  price->SetUnClickable();
  world.Step(kDt);
  EXPECT_FALSE(ui.Click("Button Cost"));
  price->SetClickable();
  world.Step(kDt);
  EXPECT_TRUE(ui.Click("Button Cost"));
  // Only the press made after `SetClickable` counts; the blocked one must not have reached the
  // listener.
  EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, ButtonSoundIsTheButtonsOwnClipOrTheGeneralOne) {
  SfxManager* sfx = world.CreateGameObject("Sfx")->AddComponent<SfxManager>();
  sfx->generalButtonSFX = AudioClip::Load("button_click");
  UIButtonCost* price = MakeWith<UIButtonCost>("ui/button_cost");
  // `Btn_Base` subscribes to the click in `Start`, so the world has to step before the first press
  // can make a sound.
  world.Step(kDt);
  ASSERT_TRUE(ui.Click("Button Cost"));
  EXPECT_EQ(sfx->audioSource.clip, "button_click");
  // The clip is read at each click, so changing it on a live button takes effect without
  // subscribing again.
  price->GetComponent<Btn_Base>()->specificBtnAudioSFX = AudioClip::Load("reward_chime");
  ASSERT_TRUE(ui.Click("Button Cost"));
  EXPECT_EQ(sfx->audioSource.clip, "reward_chime");
}

// Adds the bag whose change event the slots listen to, and one item for the stacks to point at.
// The item is a fixture member, so its address stays valid throughout a test.
struct Slots : GameUi {
  InventoryManager* bag = nullptr;
  ItemData apple;
  void SetUp() override {
    GameUi::SetUp();
    bag = world.CreateGameObject("Bag")->AddComponent<InventoryManager>();
    apple.id = "apple";
    apple.itemIcon = "ui/icons/coin.png";
  }
  // Each call makes a separate record, though all of them refer to the same `apple`. A test that
  // wants to change a stack later must keep the returned pointer.
  std::shared_ptr<ItemDataStatus> Stack(int amount) {
    auto s = std::make_shared<ItemDataStatus>();
    s->itemData = eng::AssetRef<ItemData>(&apple);
    s->itemID = "apple";
    s->amount = amount;
    return s;
  }
};

TEST_F(Slots, AStackShowsAndFollowsTheBagUntilItRunsOut) {
  UIItemSlot* slot = MakeWith<UIItemSlot>("ui/item_slot");
  std::vector<ItemDataStatus*> clicked;
  slot->OnClickItemSlot.Subscribe([&](ItemDataStatus* s) { clicked.push_back(s); });
  auto stack = Stack(3);
  slot->SetInitializeSlot(stack);
  slot->SetInitializeSlot(stack);  // the same panel filling it again subscribes once
  EXPECT_EQ(bag->OnAnyItemChanged.ListenerCount(), 1);
  world.Step(kDt);
  EXPECT_TRUE(ui.IsVisible("Item Slot/Icon"));
  EXPECT_EQ(ui.Text("Item Slot/Amount"), "3");
  EXPECT_TRUE(ui.Click("Item Slot"));
  EXPECT_EQ(clicked, std::vector<ItemDataStatus*>{stack.get()});

  // The slot shares this record, so changing the amount and raising the event is enough for it to
  // show the new number; it is not filled again.
  stack->amount = 1;  // the bag changes the shared record
  bag->OnAnyItemChanged.Invoke();
  world.Step(kDt);
  EXPECT_EQ(ui.Text("Item Slot/Amount"), "1");

  stack->amount = 0;
  bag->OnAnyItemChanged.Invoke();
  // The second event arrives when the slot is already empty and must do no harm.
  bag->OnAnyItemChanged.Invoke();
  world.Step(kDt);
  EXPECT_FALSE(slot->isHaveItem());
  EXPECT_FALSE(ui.IsVisible("Item Slot/Icon"));
  EXPECT_TRUE(ui.Click("Item Slot"));
  EXPECT_EQ(clicked.size(), 1u);  // an empty slot raises nothing
}

TEST_F(Slots, AnEmptyOrNegativeStackShowsEmptyAndDoesNotSubscribe) {
  UIItemSlot* slot = MakeWith<UIItemSlot>("ui/item_slot");
  // Zero and a negative amount both count as no item, so the slot has nothing to follow and must
  // not listen to the bag.
  for (int amount : {0, -2}) {
    slot->SetInitializeSlot(Stack(amount));
    world.Step(kDt);
    EXPECT_FALSE(slot->isHaveItem()) << amount;
    EXPECT_FALSE(ui.IsVisible("Item Slot/Icon")) << amount;
    EXPECT_FALSE(ui.IsVisible("Item Slot/Amount")) << amount;
    EXPECT_EQ(bag->OnAnyItemChanged.ListenerCount(), 0) << amount;
  }
}

TEST_F(Slots, HidingTheSlotUnsubscribesAndTheNextFillSubscribesAgain) {
  UIItemSlot* slot = MakeWith<UIItemSlot>("ui/item_slot");
  slot->SetInitializeSlot(Stack(2));
  slot->gameObject()->SetActive(false);
  // A hidden slot must leave no listener behind. The flag has to be cleared with it, or the next
  // fill would believe it was still subscribed.
  EXPECT_EQ(bag->OnAnyItemChanged.ListenerCount(), 0);
  EXPECT_FALSE(slot->flagSubUpdate);
  slot->gameObject()->SetActive(true);
  slot->SetInitializeSlot(Stack(2));
  EXPECT_EQ(bag->OnAnyItemChanged.ListenerCount(), 1);
}

TEST_F(Widgets, SpriteAnimationLoopsOnATouchAndKeepsItsFrameWhenStopped) {
  SpriteAnimationUI* anim = MakeWith<SpriteAnimationUI>("ui/sprite_animation");
  anim->spriteArray = {"a.png", "b.png", "c.png"};
  anim->speed = 0.1f;
  Image* img = anim->imageComponent.get();
  ASSERT_NE(img, nullptr);

  Input::Get().MouseButtonDown(0, {10, 10});
  world.Step(kDt);
  Input::Get().MouseButtonUp(0, {10, 10});
  EXPECT_EQ(img->sprite, "a.png");
  // At 0.1 seconds a frame the changes fall near 0.1, 0.2 and 0.3. The checks come at about 0.15,
  // 0.25 and 0.35, midway between changes, so small timing differences do not matter.
  Run(0.15f);
  EXPECT_EQ(img->sprite, "b.png");
  Run(0.1f);
  EXPECT_EQ(img->sprite, "c.png");
  Run(0.1f);
  EXPECT_EQ(img->sprite, "a.png");  // round again

  anim->StopUIAnim();
  Run(0.3f);
  EXPECT_EQ(img->sprite, "a.png");
  anim->PlayUIAnim();  // on from the frame after the one shown
  // No step runs in between: playing moves to the next frame at once.
  EXPECT_EQ(img->sprite, "b.png");
}

// An empty frame list must stop playback before any frame is looked up; the index stays 0 and the
// animation does not count as playing.
TEST_F(Widgets, SpriteAnimationWithoutFramesDoesNothing) {
  SpriteAnimationUI* anim = MakeWith<SpriteAnimationUI>("ui/sprite_animation");
  anim->spriteArray.clear();
  anim->PlayUIAnim();
  Run(0.2f);
  EXPECT_FALSE(anim->playing());
  EXPECT_EQ(anim->indexSprite, 0);
}

TEST_F(Widgets, WorldHealthBarShowsDamageAndFacesTheCamera) {
  GameObject* cam = world.CreateGameObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  cam->transform().SetPosition({0, 5, 10});
  cam->transform().SetEulerAngles({-20, 30, 0});
  GameObject* bar = Instantiate(TemplateRef{"ui/world_health_bar"}, {0, 1, 0}, Quat(1, 0, 0, 0));
  ASSERT_NE(bar, nullptr);
  HealthBarUIWorld* health = bar->GetComponent<HealthBarUIWorld>();
  health->UpdateTakeDamage(30, 120);
  Run(0.1f);
  UIProgressBar* fill = health->uiHealthBar.get();
  EXPECT_FLOAT_EQ(fill->fill(), 0.25f);
  EXPECT_EQ(fill->textRealAmount->text, "30/120");
  // The bar takes on the camera's own forward and up directions instead of aiming at the camera's
  // position, so it stays parallel to the view.
  Quat want = LookRotation(cam->transform().forward(), cam->transform().up());
  Quat got = bar->transform().rotation();
  // A quaternion and its negative describe the same rotation, so the absolute value of the dot
  // product is compared with 1.
  EXPECT_NEAR(std::fabs(glm::dot(want, got)), 1.0f, 1e-4f);
}

}  // namespace
