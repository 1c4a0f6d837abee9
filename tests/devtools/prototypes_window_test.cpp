// Each prototype scene in a window (Xvfb in CI), played a little through
// its own controls, and saved as a picture: DINO_DOCS_DIR/<scene>.png when
// that is set, else in the working folder.
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include "app/Registration.h"
#include "core/CoreStartup.h"
#include "devtools/Currency.h"
#include "devtools/LevelSelector.h"
#include "devtools/WorldTimeController.h"
#include "engine/input/Input.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/runtime/AppPaths.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/Display.h"

using namespace eng;

namespace {

// Runs a table of prototype scenes one after another: a row names the scene, the picture file and
// a function that plays it with scripted input or clicks. The loop builds a fresh world and window
// for a row, loads the game data and then the scene, plays it and saves the last frame. Rows share
// the preferences file, the static currency state, which is reset each time, and a local web
// server that stays up for the whole run. Frame counts stand for time at 30 frames a second, so 30
// frames are one second.
struct Shot {
  const char* scene;
  const char* file;
  std::function<void(World&, Window&)> play;
};

// Frames with the window drawn and shown.
void Frames(World& world, Window& window, int n, float dt = 1.0f / 30) {
  // Events are polled before the step so it sees them, and the frame is shown after it.
  for (int i = 0; i < n; ++i) {
    window.PollEvents();
    world.Step(dt);
    window.Present();
  }
}

// A failed click ends only this helper, not the calling scene. The extra frame lets the interface
// react before the caller looks at it.
void Click(World& world, Window& window, const std::string& widget) {
  UiDriver ui(world);
  ASSERT_TRUE(ui.Click(widget)) << widget << ": " << ui.lastError();
  Frames(world, window, 1);
}

TEST(PrototypesWindow, EachPrototypeScenePlaysAndIsSaved) {
  if (!HasDisplay()) GTEST_SKIP() << "no display";
  const auto dir = std::filesystem::temp_directory_path() / ("dino_proto_window_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // Set before any world exists, so files the scenes write land in the temporary folder.
  AppPaths::SetDataDir(dir);
  // The login reward asks a local service that is not answering yet: the
  // first failed answer still pays day 0.
  httplib::Server api;
  api.Get("/api/Time/current/zone", [](const httplib::Request&, httplib::Response& res) {
    res.status = 503;
    res.set_content("{}", "application/json");
  });
  // Binding happens before the thread starts, so the port is known for the URL below. Listening
  // blocks, which is why it needs a thread of its own.
  const int port = api.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { api.listen_after_bind(); });
  WorldTimeController::baseUrlOverride = "http://127.0.0.1:" + std::to_string(port) + "/api";

  const Shot shots[] = {
      {"Prototype Walker", "proto_walker.png",
       [](World& world, Window& window) {
         ScriptedInput walk;
         walk.HoldAxis("Vertical", 1).HoldAxis("Look X", 0.6f).At(0.8).ReleaseAxis("Vertical").ReleaseAxis("Look X");
         Input::Get().Play(walk);
         // One second of frames for 0.8 s of input, so the picture shows the walker after the keys
         // are let go.
         Frames(world, window, 30);
       }},
      {"Prototype Touch Camera", "proto_touch_camera.png",
       [](World& world, Window& window) {
         ScriptedInput drag;
         drag.TouchDown(1, {640, 360}).At(0.1).TouchMove(1, {560, 330}).At(0.2).TouchMove(1, {480, 300}).At(0.3).TouchUp(
             1, {480, 300});
         Input::Get().Play(drag);
         Frames(world, window, 20);
       }},
      {"Prototype Typewriter", "proto_typewriter.png",
       [](World& world, Window& window) {
         Frames(world, window, 2);
         Click(world, window, "bahasa");
         Frames(world, window, 4);
         Click(world, window, "talk");
         Frames(world, window, 60);  // the first line types out
         // Tap through to the question and its choices.
         for (int i = 0; i < 6 && !UiDriver(world).IsVisible("choiceBoard"); ++i) {
           Input::Get().MouseButtonDown(0, {640, 600});
           Frames(world, window, 1);
           Input::Get().MouseButtonUp(0, {640, 600});
           Frames(world, window, 45);
         }
         EXPECT_TRUE(UiDriver(world).IsVisible("choiceBoard"));
       }},
      {"Prototype Level Select", "proto_level_select.png",
       [](World& world, Window& window) {
         ScriptedInput walk;
         walk.HoldAxis("Vertical", 1).At(3.3).ReleaseAxis("Vertical");
         Input::Get().Play(walk);
         // 120 frames are 4 s and the axis is released at 3.3 s, leaving 0.7 s at rest on the
         // marker.
         Frames(world, window, 120);
         GameObject* character = world.Find("Character");
         ASSERT_NE(character, nullptr);
         EXPECT_TRUE(UiDriver(world).IsVisible("prompt0"))
             << "standing on the walker's marker, at z " << character->transform().position().z;
       }},
      {"Prototype Login Reward", "proto_login_reward.png",
       [](World& world, Window& window) {
         // The reply arrives in real time from another thread, not in world time, so the loop
         // waits up to 600 frames for the button and yields to let the server run.
         for (int i = 0; i < 600 && !UiDriver(world).Find("ok"); ++i) {
           Frames(world, window, 1);
           std::this_thread::yield();
         }
         EXPECT_TRUE(UiDriver(world).Find("ok")) << "day 0 shown";
         Frames(world, window, 10);
       }},
  };

  const char* docs = std::getenv("DINO_DOCS_DIR");
  for (const Shot& shot : shots) {
    SCOPED_TRACE(shot.scene);
    // Currency is static and would otherwise carry the previous scene's state into this one.
    Currency::Reset();
    World world;
    RegisterAllTypes();
    world.Service<PlayerPrefs>().Open(dir / "prefs.db");
    Window window;
    std::string error;
    ASSERT_TRUE(OpenTestWindow(window, world, error, {.uiSprites = true})) << error;
    ASSERT_TRUE(LoadGameData(world));
    SceneManager::Get().LoadSceneNow(shot.scene);
    Frames(world, window, 2);
    shot.play(world, window);
    // One step with no Present after it, so the picture is taken before the buffers are swapped.
    world.Step(1.0f / 30);
    const std::string file = (docs && *docs ? std::filesystem::path(docs) : std::filesystem::current_path()) / shot.file;
    Bitmap picture;
    ASSERT_TRUE(SaveShot(window, file, picture, error)) << error;
    EXPECT_GT(PointsUnlikeTheCorner(picture), 100) << "not one flat colour";
  }
  WorldTimeController::baseUrlOverride.clear();
  // Stopping makes the listening call return, so the join can finish; the thread uses the server
  // by reference and must end before it is destroyed.
  api.stop();
  serving.join();
  std::filesystem::remove_all(dir);
}

}  // namespace
