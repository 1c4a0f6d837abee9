/*
 * Sends mouse, finger and key events at a full-screen ad and checks that they stop there, and that
 * they reach the HUD and the game again once it is gone. Events go to the overlay first and on to
 * the UI and the input only if it does not take them. The ad runs in interactive mode, so the
 * world's steps open it, count it down and carry out a close that was asked for earlier. The
 * remaining tests cover the close button's place, the texts and the vertices that are drawn.
 */
#include <SDL2/SDL_events.h>
#include <SDL2/SDL_touch.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/MobileAds.h"
#include "engine/adsview/AdOverlay.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

using namespace eng;

namespace {

// A quarter second is exact in a float, so the countdown of 1 s ends after exactly four frames
// with no rounding left over.
constexpr float kDt = 0.25f;
const Vec2 kScreen{1280, 720};

// Fills the button part of the SDL event union, so it suits button down and up but not motion
// events.
SDL_Event Mouse(Uint32 type, Vec2 at) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = static_cast<Sint32>(at.x);
  e.button.y = static_cast<Sint32>(at.y);
  return e;
}

// SDL reports touches as fractions of the window, not pixels, so the position is divided by the
// screen size: (640, 360) becomes (0.5, 0.5).
SDL_Event Finger(Uint32 type, SDL_FingerID id, Vec2 at) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = at.x / kScreen.x;
  e.tfinger.y = at.y / kScreen.y;
  return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  return e;
}

// The references come from the world, which is declared first so that it exists before them. The
// presenter is the one the ads of sdk are shown on, so closing it closes them.
struct Overlay : ::testing::Test {
  World world;
  Renderer& renderer = world.Service<Renderer>();
  Input& input = world.Service<Input>();
  UiSystem& ui = world.Service<UiSystem>();
  MobileAds& sdk = MobileAds::Of(world);
  AdPresenter& presenter = AdPresenter::Of(world);
  AdOverlay& overlay = AdOverlay::Of(world);
  std::shared_ptr<FullScreenAd> ad;
  std::vector<std::string> got;
  int hudClicks = 0;

  void SetUp() override {
    renderer.SetScreenSize(kScreen);
    input.SetScreenSize(kScreen);
    // In interactive mode an ad stays up until something closes it, so a test can take as many
    // frames as it needs.
    presenter.SetMode(AdPresenter::Mode::Interactive);
    presenter.interactiveSeconds = 1.0f;
    // Wired as the windowed game wires it.
    input.SetPointerBlocker([this](Vec2 p) { return overlay.BlocksPointer(p) || ui.IsPointerOverUi(p); });
    // Initialisation is finished within this one frame, so ShowAd can load straight away.
    sdk.Initialize({});
    world.Step(kDt);
  }

  // The window layer: the overlay first, the UI and input only when it passes.
  void Feed(const SDL_Event& e) {
    if (!overlay.FeedSdlEvent(e)) {
      ui.FeedSdlEvent(e);
      input.FeedSdlEvent(e);
    }
  }

  // A HUD button under the middle of the screen (590..690, 310..410).
  void AddHudButton() {
    GameObject* canvas = world.CreateGameObject("Hud");
    canvas->AddComponent<Canvas>();
    GameObject* go = world.CreateGameObject("Save", canvas);
    auto* rt = go->AddComponent<RectTransform>();
    rt->sizeDelta = {100, 100};
    go->AddComponent<Image>();
    go->AddComponent<Button>()->onClick.Subscribe([this] { ++hudClicks; });
  }

  // Loads and shows an ad; it is on screen when this returns.
  void ShowAd(AdFormat format) {
    // The ad is kept in a member, so it lives on after this function returns while it is on
    // screen.
    auto done = [this](std::shared_ptr<FullScreenAd> a, std::optional<AdError>) { ad = std::move(a); };
    format == AdFormat::Rewarded ? sdk.LoadRewarded("unit", done) : sdk.LoadInterstitial("unit", done);
    world.Step(kDt);
    ASSERT_TRUE(ad);
    ad->OnClicked.Subscribe([this] { got.push_back("clicked"); });
    ad->OnFullScreenClosed.Subscribe([this] { got.push_back("closed"); });
    ad->Show([this](const AdReward&) { got.push_back("reward"); });
    // The opening frame does not count down, so a test starts with the full second left.
    world.Step(kDt);
    ASSERT_TRUE(overlay.active());
  }
};

// Landscape, portrait, very small and very large. On 320x240 the button must still be 44 high and
// yet end within the top half, at 120 or less.
TEST(AdOverlayLayout, CloseButtonSitsInTheTopRightCornerOfAnyScreen) {
  for (Vec2 screen : {Vec2(1280, 720), Vec2(720, 1280), Vec2(320, 240), Vec2(2560, 1440)}) {
    AdOverlayLayout l = AdOverlayLayout::For(screen);
    const ScreenRect& b = l.closeButton;
    EXPECT_EQ(l.panel, (ScreenRect{0, 0, screen.x, screen.y}));
    EXPECT_GE(b.h, 44.0f) << "too small to hit on " << screen.x << "x" << screen.y;
    EXPECT_GE(b.x, screen.x * 0.5f) << "right half";
    EXPECT_LE(b.y + b.h, screen.y * 0.5f) << "top half";
    EXPECT_LE(b.x + b.w, screen.x);
    EXPECT_GE(b.y, 0.0f);
  }
}

// The action is decided on release and needs press and release on the same target, so a player can
// slide off the close button to change their mind.
TEST_F(Overlay, PressAndReleaseDecideBetweenCloseTapAndNothing) {
  const Vec2 close = AdOverlayLayout::For(kScreen).closeButton.center();
  // The body point lies in the lower left part of the screen, clear of the close button, which
  // stays in the top right quarter.
  const Vec2 body{400, 500};
  struct Case {
    const char* name;
    Vec2 down, up;
    std::vector<std::string> expected;  // after the following frames
  };
  const Case cases[] = {
      {"close button", close, close, {"closed"}},
      {"on the ad", body, body, {"clicked"}},
      {"slid off the close button", close, body, {}},
      {"slid onto the close button", body, close, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    got.clear();
    ShowAd(AdFormat::Rewarded);
    // Press and release are taken by the overlay even in the cases where they lead to nothing;
    // otherwise they would go on to what lies beneath.
    EXPECT_TRUE(overlay.PointerDown(0, c.down));
    EXPECT_TRUE(overlay.PointerUp(0, c.up));
    world.Step(kDt);
    EXPECT_EQ(got, c.expected);
    // Closed early: no reward. Otherwise the ad stays until it is closed.
    presenter.Close();
    // Brings the ad down before the next case loads its own. After the close button case it is
    // already gone, and the extra Close must do no harm.
    world.RunFrames(2, kDt);
    ASSERT_FALSE(overlay.active());
  }
  EXPECT_EQ(overlay.HitTest(close), AdHit::None) << "no ad, nothing to hit";
  EXPECT_FALSE(overlay.PointerDown(0, close));
}

TEST_F(Overlay, NoTapOrKeyReachesTheHudOrTheGameWhileAnAdShows) {
  AddHudButton();
  OnScreenButton& shot = input.AddButton("shot", {1000, 500, 100, 100}, "Fire");
  // The middle of the HUD button, the middle of the fire button, and a spot with no control on it,
  // where a drag would turn the view.
  const Vec2 hud{640, 360}, onShot{1050, 550}, open{300, 600};
  // Finger 2 and the space key are left down on purpose, so that the checks after the frame can
  // ask whether they are held.
  auto tapEverything = [&] {
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, hud));
    Feed(Mouse(SDL_MOUSEBUTTONUP, hud));
    Feed(Finger(SDL_FINGERDOWN, 1, hud));
    Feed(Finger(SDL_FINGERUP, 1, hud));
    Feed(Finger(SDL_FINGERDOWN, 2, onShot));
    Feed(Key(SDL_KEYDOWN, SDLK_SPACE));
    world.Step(kDt);
  };
  ShowAd(AdFormat::Interstitial);
  tapEverything();
  EXPECT_EQ(hudClicks, 0);
  EXPECT_FALSE(shot.held());
  EXPECT_FALSE(input.GetButton("Fire"));
  EXPECT_FALSE(input.GetKey(SDLK_SPACE));
  EXPECT_FALSE(input.GetButton("Jump"));
  // Lets go while the ad is still up. Finger 2 went down on the ad as well, so its release
  // completes a third tap there.
  Feed(Finger(SDL_FINGERUP, 2, onShot));
  Feed(Key(SDL_KEYUP, SDLK_SPACE));

  // Taps fed straight to the input (as a script would) are blocked too: a
  // drag on the ad does not turn the view.
  EXPECT_TRUE(overlay.BlocksPointer(open));
  // Goes around Feed, so the overlay never sees this event; what stops it is the pointer blocker
  // set in SetUp. It therefore adds no tap to the ad.
  input.TouchDown(5, open);
  world.Step(kDt);
  input.TouchMove(5, open + Vec2(100, 0));
  world.Step(kDt);
  EXPECT_EQ(input.GetAxis("Look X"), 0.0f);
  input.TouchUp(5, open);

  // Window events still go through; the game must hear a focus loss or a quit.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_FALSE(overlay.FeedSdlEvent(quit));

  presenter.Close();
  world.Step(kDt);
  ASSERT_FALSE(overlay.active());
  // One tap each from the mouse, finger 1 and finger 2, then the close.
  EXPECT_EQ(got, (std::vector<std::string>{"clicked", "clicked", "clicked", "closed"}))
      << "taps on the ad are the ad's";
  EXPECT_FALSE(overlay.BlocksPointer(open));

  // With the ad gone the same taps reach the HUD and the game again.
  tapEverything();
  // The mouse and finger 1 click the button once each; finger 2 is on the fire button.
  EXPECT_EQ(hudClicks, 2);
  EXPECT_TRUE(shot.held());
  EXPECT_TRUE(input.GetKey(SDLK_SPACE));
  input.TouchDown(6, open);
  world.Step(kDt);
  input.TouchMove(6, open + Vec2(100, 0));
  world.Step(kDt);
  // The counterpart of the zero above: the same drag does turn the view, so that zero was due to
  // the ad and not to a drag that has no effect.
  EXPECT_NE(input.GetAxis("Look X"), 0.0f);
}

TEST_F(Overlay, WhatWasHeldWhenTheAdCameUpIsLetGo) {
  AddHudButton();
  input.AddButton("shot", {1000, 500, 100, 100}, "Fire");
  const Vec2 hud{640, 360}, onShot{1050, 550};
  Feed(Finger(SDL_FINGERDOWN, 3, onShot));
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, hud));
  world.Step(kDt);
  ASSERT_TRUE(input.GetButton("Fire"));
  // pointer() can return null, so it is checked before its state is read.
  ASSERT_TRUE(ui.pointer(kUiMousePointer) && ui.pointer(kUiMousePointer)->pressed);

  ShowAd(AdFormat::Interstitial);
  EXPECT_FALSE(ui.pointer(kUiMousePointer) && ui.pointer(kUiMousePointer)->pressed)
      << "the UI press is cancelled at once";
  world.Step(kDt);
  EXPECT_FALSE(input.GetButton("Fire")) << "otherwise its release, swallowed by the ad, would never come";
  // The button ends as cancelled, which lets the game tell it from a release by the player.
  EXPECT_TRUE(input.GetButtonCancelled("Fire"));

  // Lifting those pointers on the ad neither taps it nor reaches beneath.
  Feed(Finger(SDL_FINGERUP, 3, onShot));
  // The overlay saw neither pointer go down, so their releases complete no tap and "closed" stays
  // the only line.
  Feed(Mouse(SDL_MOUSEBUTTONUP, hud));
  presenter.Close();
  world.Step(kDt);
  EXPECT_EQ(got, (std::vector<std::string>{"closed"}));
  EXPECT_EQ(hudClicks, 0);
}

TEST_F(Overlay, TextsFollowTheCountdownAndTheReward) {
  EXPECT_EQ(overlay.CountdownText(), "");
  ShowAd(AdFormat::Rewarded);
  EXPECT_EQ(overlay.CountdownText(), "Reward in 1 s");
  EXPECT_STREQ(overlay.CloseLabel(), "Skip") << "closing now forfeits the reward";
  world.Step(kDt);
  EXPECT_EQ(overlay.CountdownText(), "Reward in 1 s") << "0.75 s left rounds up";
  // Three more frames take 0.75 s to zero, and with the reward earned there is nothing left to
  // skip.
  world.RunFrames(3, kDt);
  EXPECT_EQ(overlay.CountdownText(), "Reward earned");
  EXPECT_STREQ(overlay.CloseLabel(), "Close");
  presenter.Close();
  world.Step(kDt);

  ShowAd(AdFormat::Interstitial);
  EXPECT_EQ(overlay.CountdownText(), "1 s");
  // An interstitial has no reward to lose, so its button says "Close" from the start and its
  // countdown ends in an empty text.
  EXPECT_STREQ(overlay.CloseLabel(), "Close");
  world.RunFrames(4, kDt);
  EXPECT_EQ(overlay.CountdownText(), "");
}

// Through the renderer's overlay hook into a real ImGui frame (no GPU).
TEST_F(Overlay, DrawsOverEverythingOnlyWhileAnAdShows) {
  ImGuiContext* ctx = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(kScreen.x, kScreen.y);
  unsigned char* px;
  int w, h;
  // Called to build the font atlas, which ImGui needs before NewFrame; the pixels themselves are
  // not used.
  io.Fonts->GetTexDataAsRGBA32(&px, &w, &h);
  // Returns just the vertices that DrawOverlays added, found by the buffer size before the call.
  // They are copied because the draw list is reused in the next frame.
  auto frame = [&] {
    ImGui::NewFrame();
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    int before = dl->VtxBuffer.Size;
    renderer.DrawOverlays(dl);
    std::vector<ImDrawVert> verts(dl->VtxBuffer.begin() + before, dl->VtxBuffer.end());
    ImGui::EndFrame();
    return verts;
  };
  AddHudButton();
  // The count for the HUD alone, taken before the ad. It marks where the ad's own vertices begin
  // and what the count must return to after the close.
  const size_t hud = frame().size();
  ASSERT_GT(hud, 0u);
  ShowAd(AdFormat::Rewarded);
  std::vector<ImDrawVert> verts = frame();
  ASSERT_GT(verts.size(), hud + 4);
  // After the HUD comes the dark panel over the whole screen, then the rest.
  verts.erase(verts.begin(), verts.begin() + static_cast<long>(hud));
  ImVec2 lo = verts[0].pos, hi = verts[0].pos;
  // A filled rectangle has four corner vertices, so the box around the first four is the panel's
  // extent.
  for (int i = 0; i < 4; ++i) {
    lo = ImVec2(std::min(lo.x, verts[i].pos.x), std::min(lo.y, verts[i].pos.y));
    hi = ImVec2(std::max(hi.x, verts[i].pos.x), std::max(hi.y, verts[i].pos.y));
  }
  EXPECT_LE(lo.x, 0.5f);
  EXPECT_LE(lo.y, 0.5f);
  EXPECT_GE(hi.x, kScreen.x - 0.5f);
  EXPECT_GE(hi.y, kScreen.y - 0.5f);
  // The shift binds tighter than the &, so this compares the alpha byte alone: 200 or more of 255.
  EXPECT_GE(verts[0].col >> IM_COL32_A_SHIFT & 0xFF, 200u) << "dark enough to hide the game";
  presenter.Close();
  world.Step(kDt);
  EXPECT_EQ(frame().size(), hud);
  ImGui::DestroyContext(ctx);
}

}  // namespace
