// The game played by touch alone in a window (Xvfb in CI): every move is an
// SDL finger event pushed into the window, routed as the game routes it.
// From a fresh save the ranch comes up with its HUD; in the forest the
// stick walks the player up to a wild dino, the look area turns the view
// onto it, the tool wheel hands over the lasso and the capture button
// throws it until the dino is caught; the catch shows on the HUD.
// Screenshots of the HUD at the ranch and in the field are saved in
// DINO_HUD_SHOTS (else the working folder). With DINO_GL_PROFILE=es the
// window runs on an OpenGL ES 3.0 context.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <memory>

#include "app/WindowLink.h"
#include "core/notifications/NotificationManager.h"
#include "creatures/Expedition.h"
#include "engine/fpc/FirstPersonController.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Window.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDriver.h"
#include "player/LassoManager.h"
#include "player/PlayerManager.h"
#include "player/PlayerProgressionManager.h"
#include "player/PlayerTool.h"
#include "tests/scenario/OneRoad.h"
#include "ui/hud/UIOnScreenStick.h"
#include "tests/support/Display.h"

using namespace eng;
using namespace one_road;

namespace {

// One finger on the window's touch screen.
class Finger {
 public:
  Finger(Window& window, SDL_FingerID id) : window_(window), id_(id) {}
  void Down(Vec2 at) { Push(SDL_FINGERDOWN, at); }
  void Move(Vec2 to) { Push(SDL_FINGERMOTION, to); }
  void Up() { Push(SDL_FINGERUP, at_); }
  Vec2 at() const { return at_; }

 private:
  void Push(Uint32 type, Vec2 p) {
    const Vec2 size = window_.windowSize();
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id_;
    e.tfinger.x = p.x / size.x;
    e.tfinger.y = p.y / size.y;
    e.tfinger.dx = (p.x - at_.x) / size.x;
    e.tfinger.dy = (p.y - at_.y) / size.y;
    e.tfinger.pressure = 1;
    at_ = p;
    SDL_PushEvent(&e);
  }
  Window& window_;
  SDL_FingerID id_;
  Vec2 at_{0, 0};
};

struct TouchGame {
  std::filesystem::path dir = FreshDir("dino_hud_window");
  Game game{dir};
  Window window;
  std::unique_ptr<WindowLink> link;
  UiDriver ui{game.world};

  bool Open(std::string& error) {
    WindowOptions options;
    options.vsync = false;
    options.gles = WindowOptions::EsFromEnvironment();
    if (!window.Open(options, error)) return false;
    window.showFrameStats = false;  // the pictures show what a player sees
    link = std::make_unique<WindowLink>(game.world, window);
    game.afterFrame = [this] {
      link->PollEvents();
      window.Present();
    };
    return true;
  }
  ~TouchGame() { std::filesystem::remove_all(dir); }

  Vec2 CentreOf(const char* widget) { return ui.CenterOf(ui.Find(widget)); }
  // A tap: down this frame, up the next.
  void Tap(const char* widget) {
    Finger f(window, 40);
    f.Down(CentreOf(widget));
    game.Step();
    f.Up();
    game.Step();
  }
  bool Shot(const std::string& file, std::string& error) {
    game.world.Step(kDt);  // drawn, not yet presented
    return window.SaveScreenshot(ShotPath("DINO_HUD_SHOTS", file), error);
  }
};

// Heading and elevation of a direction, in degrees (forward is -z).
float Yaw(Vec3 d) { return std::atan2(-d.x, -d.z) * Mathf::Rad2Deg; }
float Pitch(Vec3 d) { return std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * Mathf::Rad2Deg; }
Vec3 Forward(const Transform& t) { return t.rotation() * Vec3(0, 0, -1); }

float Wrap(float degrees) {
  while (degrees > 180) degrees -= 360;
  while (degrees < -180) degrees += 360;
  return degrees;
}

}  // namespace

TEST(HudWindow, TheGameIsPlayedByTouchFromTheRanchToACatch) {
  if (!HasDisplay()) GTEST_SKIP() << "no display";
  Random::InitState(11);
  TouchGame t;
  std::string error;
  ASSERT_TRUE(t.Open(error)) << error;
  if (WindowOptions::EsFromEnvironment()) {
    EXPECT_TRUE(t.window.isGles());
    EXPECT_EQ(t.window.glVersion().rfind("OpenGL ES 3", 0), 0u) << t.window.glVersion();
  }

  // The ranch, with the HUD over it.
  Game& game = t.game;
  ASSERT_TRUE(game.RunUntil([&] { return game.scene() == SceneHandlerManager::kHomeSceneName; }, 10));
  game.Run(1.5f);
  ASSERT_TRUE(t.ui.IsVisible("Btn Tools"));
  ASSERT_TRUE(t.Shot("hud_ranch.png", error)) << error;

  // No travel panel or portal is in the game yet: the trip goes through the
  // travel service as a destination card would.
  SceneHandlerManager* travel = SceneHandlerManager::Instance.get();
  ASSERT_NE(travel, nullptr);
  travel->SetNextScene(AssetDatabase::Get().Find<ScenePortalSO>("portal_hutan"));
  travel->ProcessToNextScene();
  ASSERT_TRUE(game.RunUntil([&] { return game.scene() == kExploration; }, 10));
  game.Run(2.0f);

  PlayerManager* player = PlayerManager::instance.get();
  ASSERT_NE(player, nullptr);
  auto* fpc = player->GetComponent<FirstPersonController>();
  ASSERT_NE(fpc, nullptr);
  const float degreesPerPixel = Input::Get().lookScale() * fpc->lookSensitivity;
  ASSERT_GT(degreesPerPixel, 0.0f);

  // The lasso from the tool wheel.
  t.Tap("Btn Tools");
  ASSERT_TRUE(t.ui.IsVisible("Btn Lasso"));
  t.Tap("Btn Lasso");
  ASSERT_EQ(player->tool->activeTool, PlayerTool::kLasso);
  LassoManager* lasso = player->GetComponentInChildren<LassoManager>();
  ASSERT_NE(lasso, nullptr);
  Transform& camera = lasso->playerCamera->transform();

  const Vec2 stickCentre = t.CentreOf("Move Stick");
  const float stickRadius = game.world.FindObjectOfType<UIOnScreenStick>()->stick()->radius();
  const Vec2 lookStart{t.window.windowSize().x * 0.5f, t.window.windowSize().y * 0.3f};
  Finger stick(t.window, 1), look(t.window, 2), capture(t.window, 3);
  bool looking = false, walking = false;
  // One frame of the player's hands: the look finger drags toward the
  // dino, the stick finger pushes forward while the dino is far.
  auto steer = [&](DinoBase& dino, bool approach) {
    Vec3 aimAt = dino.dinoCollider->bounds().center;
    const Vec3 toDino = aimAt - camera.position();
    float yawError = Wrap(Yaw(toDino) - Yaw(Forward(camera)));
    float pitchError = Pitch(toDino) - Pitch(Forward(camera));
    Vec2 drag{-yawError / degreesPerPixel, -pitchError / degreesPerPixel};
    drag.x = Mathf::Clamp(drag.x, -60.0f, 60.0f);
    drag.y = Mathf::Clamp(drag.y, -60.0f, 60.0f);
    if (!looking) {
      look.Down(lookStart);
      looking = true;
    } else if (std::fabs(look.at().x - lookStart.x) > 300 || std::fabs(look.at().y - lookStart.y) > 150) {
      look.Up();  // lift the finger and put it back, as on a small screen
      looking = false;
    } else {
      look.Move(look.at() + drag);
    }
    Vec3 flat = dino.transform().position() - player->transform().position();
    flat.y = 0;
    bool far = glm::length(flat) > 7.0f;
    if (approach && far && std::fabs(yawError) < 30) {
      if (!walking) stick.Down(stickCentre);
      stick.Move(stickCentre + Vec2(0, -stickRadius));
      walking = true;
    } else if (walking) {
      stick.Up();
      walking = false;
    }
    return std::fabs(yawError) < 3 && std::fabs(pitchError) < 3 && !far;
  };

  const Vec3 start = player->transform().position();
  const float startYaw = Yaw(Forward(player->transform()));
  PlayerProgressionManager* progress = PlayerProgressionManager::instance.get();
  ASSERT_NE(progress, nullptr);
  const int levelBefore = progress->playerLevel, expBefore = progress->playerCurrentExp;
  int caught = 0;
  Expedition::OnDinoCaptured.Subscribe([&](const DinoDataSO*) { ++caught; }, &caught);
  const Vec2 captureButton = t.CentreOf("Btn Capture");
  // What this road checks is the touch: stick, look area, wheel and capture
  // button. Whether a throw catches is the lasso's own business, tested
  // elsewhere, so every capture roll here succeeds and the road cannot run
  // out of rope on an unlucky streak.
  Random::SetSource(std::make_shared<ScriptedRandomSource>(std::deque<double>{}, 0.0));
  for (int attempt = 0; attempt < 12 && caught == 0; ++attempt) {
    DinoBase* dino = NearestWildDino(game.world, player->transform().position());
    ASSERT_NE(dino, nullptr);
    // Walk up and aim, by touch.
    bool aimed = false;
    for (int f = 0; f < 60 * 40 && !aimed; ++f) {
      aimed = steer(*dino, true) && lasso->IsLassoReadyToUse();
      game.Step();
    }
    ASSERT_TRUE(aimed) << "attempt " << attempt;
    if (walking) {
      stick.Up();
      walking = false;
    }
    // Press the capture button, keep aiming, let go: the throw.
    capture.Down(captureButton);
    for (int f = 0; f < 30; ++f) {
      steer(*dino, false);
      game.Step();
    }
    capture.Up();
    game.Step();
    game.RunUntil([&] { return !lasso->isCapturing && lasso->IsLassoReadyToUse(); }, 12);
  }
  Expedition::OnDinoCaptured.UnsubscribeOwner(&caught);
  Random::InitState(11);
  if (looking) look.Up();
  game.Step();
  ASSERT_EQ(caught, 1);
  // Walked and turned by touch.
  EXPECT_GT(glm::length(player->transform().position() - start), 1.0f);
  EXPECT_GT(std::fabs(Wrap(Yaw(Forward(player->transform())) - startYaw)), 1.0f);
  // The capture's experience, on the badge and the bar, and its toast.
  EXPECT_TRUE(progress->playerLevel > levelBefore || progress->playerCurrentExp > expBefore);
  game.Run(0.5f);
  EXPECT_EQ(t.ui.Text("Level Text"), std::to_string(progress->playerLevel));
  EXPECT_EQ(t.ui.Text("Exp Bar/Amount"),
            std::to_string(progress->playerCurrentExp) + "/" + std::to_string(progress->playerMaxExp));
  NotificationManager* toasts = NotificationManager::instance.get();
  ASSERT_NE(toasts, nullptr);
  UINotification* toast = toasts->currentNotification.get();
  ASSERT_NE(toast, nullptr) << "the catch shows a toast";
  ASSERT_NE(toast->textNotification.get(), nullptr);
  EXPECT_EQ(toast->textNotification->text.rfind("Quest Completed: ", 0), 0u) << toast->textNotification->text;
  EXPECT_TRUE(t.ui.IsVisible("Btn Quests/Dot"));  // its reward waits
  ASSERT_TRUE(t.Shot("hud_field.png", error)) << error;
  Bitmap shot;
  ASSERT_TRUE(Bitmap::Load(ShotPath("DINO_HUD_SHOTS", "hud_field.png"), shot, error)) << error;
  EXPECT_GE(shot.width, 640);
}
