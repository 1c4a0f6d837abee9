/*
 * Feeds keys, touches, mouse movement, SDL events and timed scripts into the input service and
 * checks the axes, button edges and on-screen controls that result. Events are queued as they
 * arrive and take effect when the world steps, so the tests feed first, run a frame, then query.
 * Down, up and cancel edges and look movement last for a single frame, while held state persists
 * until its holder lets go. A touch or mouse press is claimed where it starts, by a control, the
 * blocker or the open view, and keeps that role until it ends.
 */
#include "engine/input/Input.h"

#include <SDL2/SDL_events.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"

using namespace eng;

namespace {

constexpr float kDt = 0.02f;

// The input service belongs to the world, so the world must be declared first for the reference to
// be initialised from it.
struct InputFixture : ::testing::Test {
  World world;
  Input& in = world.Service<Input>();
  void Frame() { world.Step(kDt); }
};

// Counts what a control reports, so pairing can be checked.
struct ControlLog {
  // The callbacks capture this object's address, so a log must neither move nor be destroyed while
  // a control it watches can still fire.
  int press = 0, release = 0, cancel = 0;
  void Watch(OnScreenControl& c) {
    c.OnPress.Subscribe([this] { ++press; });
    c.OnRelease.Subscribe([this] { ++release; });
    c.OnCancel.Subscribe([this] { ++cancel; });
  }
};

}  // namespace

TEST_F(InputFixture, MoveAxesFromKeys) {
  struct Case {
    std::vector<KeyCode> keys;
    float h, v;
  };
  // The expected values are compared exactly, as key input gives whole steps. W and Up together
  // give 1 and not 2, and A with D gives -1 + 1 = 0.
  const std::vector<Case> cases = {
      {{SDLK_w}, 0, 1},
      {{SDLK_s}, 0, -1},
      {{SDLK_a}, -1, 0},
      {{SDLK_d}, 1, 0},
      {{SDLK_a, SDLK_d}, 0, 0},   // opposite keys cancel out
      {{SDLK_w, SDLK_UP}, 0, 1},  // two keys the same way stay at 1
      {{SDLK_RIGHT, SDLK_DOWN}, 1, -1},
  };
  for (const Case& c : cases) {
    for (KeyCode k : c.keys) in.KeyDown(k);
    EXPECT_EQ(in.GetAxis("Horizontal"), 0) << "nothing changes before the next frame";
    Frame();
    EXPECT_EQ(in.GetAxis("Horizontal"), c.h);
    EXPECT_EQ(in.GetAxis("Vertical"), c.v);
    EXPECT_TRUE(in.GetKeyDown(c.keys[0]));
    Frame();
    EXPECT_FALSE(in.GetKeyDown(c.keys[0])) << "a down edge lasts one frame";
    EXPECT_TRUE(in.GetKey(c.keys[0]));
    // Letting go of all keys brings the axes back to 0, so the next case starts from neutral.
    for (KeyCode k : c.keys) in.KeyUp(k);
    Frame();
    EXPECT_TRUE(in.GetKeyUp(c.keys[0]));
    EXPECT_EQ(in.GetAxis("Horizontal"), 0);
    EXPECT_EQ(in.GetAxis("Vertical"), 0);
  }
}

TEST_F(InputFixture, BoundKeysAndButtonEdgesWithSeveralHolders) {
  in.KeyDown(SDLK_SPACE);
  // The repeat must not count as a second hold: the single KeyUp further down is enough to release
  // Jump.
  in.KeyDown(SDLK_SPACE);  // key repeat
  Frame();
  EXPECT_TRUE(in.GetButtonDown("Jump"));
  // A second holder of the same button adds no edge; only the last let-go does.
  ScriptedInput s;
  // The space bar holds Jump the whole time, so the scripted press and release come and go without
  // a down or up edge.
  s.At(0).Press("Jump").At(kDt).Release("Jump");
  in.Play(s);
  Frame();
  EXPECT_FALSE(in.GetButtonDown("Jump"));
  Frame();
  EXPECT_FALSE(in.GetButtonUp("Jump"));
  EXPECT_TRUE(in.GetButton("Jump"));
  in.KeyUp(SDLK_SPACE);
  Frame();
  EXPECT_TRUE(in.GetButtonUp("Jump"));
  EXPECT_FALSE(in.GetButton("Jump"));
  // Pressed and released between two frames: both edges in one frame.
  in.KeyDown(SDLK_SPACE);
  // Both events are applied in order within one frame, so the edges show the tap while GetButton
  // reports the final, released state.
  in.KeyUp(SDLK_SPACE);
  Frame();
  EXPECT_TRUE(in.GetButtonDown("Jump"));
  EXPECT_TRUE(in.GetButtonUp("Jump"));
  EXPECT_FALSE(in.GetButton("Jump"));
  // Rebound while held: the key's release still lets go of what it pressed.
  in.KeyDown(SDLK_SPACE);
  Frame();
  // The key-up has to act on the button recorded when the key went down. Looking up the new
  // binding instead would release Sprint and leave Jump stuck.
  in.BindKey(SDLK_SPACE, "Sprint");
  in.KeyUp(SDLK_SPACE);
  Frame();
  EXPECT_TRUE(in.GetButtonUp("Jump"));
  EXPECT_FALSE(in.GetButton("Jump"));
  EXPECT_FALSE(in.GetButton("Sprint"));
}

TEST_F(InputFixture, ScriptRunsOnUnscaledTime) {
  Time::SetTimeScale(0);  // a paused game still takes scripted input
  ScriptedInput s;
  s.At(0.1).HoldAxis("Horizontal", 0.5f).Press("Fire").At(0.2).ReleaseAxis("Horizontal").Release("Fire");
  // This step goes back to 0.1 after steps at 0.2, so steps may be added out of time order.
  // Vertical is never released, and its 3 is read as 1.
  s.At(0.1).HoldAxis("Vertical", 3);  // clamped like any move source
  in.Play(s);
  std::vector<float> h;
  std::vector<int> fireDown, fireUp;
  for (int f = 0; f < 15; ++f) {
    Frame();
    h.push_back(in.GetAxis("Horizontal"));
    if (in.GetButtonDown("Fire")) fireDown.push_back(f);
    if (in.GetButtonUp("Fire")) fireUp.push_back(f);
    // Frame 5 is at 0.12 s, after the holds begin at 0.1.
    if (f == 5) {
      EXPECT_EQ(in.GetAxis("Vertical"), 1);
    }
  }
  // Frame f runs at unscaled time (f + 1) * 0.02.
  for (int f = 0; f < 15; ++f) EXPECT_EQ(h[f], (f >= 4 && f < 9) ? 0.5f : 0.0f) << f;
  // Frame 4 is the one at 0.10 s and frame 9 the one at 0.20 s. The axis therefore reads 0.5 on
  // frames 4 to 8 and is back at 0 on the frame that carries the up edge.
  EXPECT_EQ(fireDown, std::vector<int>{4});
  EXPECT_EQ(fireUp, std::vector<int>{9});
  // A script counts as finished once its last step has run, even though its Vertical hold was
  // never let go.
  EXPECT_FALSE(in.scriptPlaying());
}

TEST(OnScreenStickTest, ValueStaysInsideTheUnitCircle) {
  OnScreenStick stick("move", {100, 100, 200, 200}, "Horizontal", "Vertical");  // centre (200, 200), radius 100
  struct Case {
    Vec2 at;
    Vec2 value;
    bool snap;
  };
  // Offsets are divided by the radius and y is flipped, as screen y grows downwards: (200, 150) is
  // 50 up, giving 0.5. Beyond the rim the vector is scaled back to length 1, so (2, -2) becomes
  // (0.707, -0.707). Snapping rounds each axis by itself: 0.4 goes to 0, while 0.6 and 0.7 go to
  // 1. At 1e30 the squared length overflows a float, yet the result must still be a finite unit
  // vector.
  const std::vector<Case> cases = {
      {{200, 200}, {0, 0}, false},
      {{250, 200}, {0.5f, 0}, false},
      {{200, 150}, {0, 0.5f}, false},  // up is +
      {{300, 200}, {1, 0}, false},
      {{500, 200}, {1, 0}, false},
      {{200, 900}, {0, -1}, false},
      {{400, 400}, {0.70710678f, -0.70710678f}, false},  // far diagonal: length 1
      {{240, 200}, {0, 0}, true},
      {{260, 130}, {1, 1}, true},
      {{1e30f, 1e30f}, {0.70710678f, -0.70710678f}, false},
  };
  for (const Case& c : cases) {
    stick.SetSnapToWholeSteps(c.snap);
    Vec2 v = stick.ValueAt(c.at);
    EXPECT_NEAR(v.x, c.value.x, 1e-5) << c.at.x << "," << c.at.y;
    EXPECT_NEAR(v.y, c.value.y, 1e-5) << c.at.x << "," << c.at.y;
    // A snapped diagonal of (1, 1) has length 1.41, so the circle limit is checked for unsnapped
    // values alone.
    if (!c.snap) {
      EXPECT_LE(glm::length(v), 1.0f + 1e-6f);
    }
  }
}

TEST_F(InputFixture, StickDrivesMoveAxesUntilReleased) {
  in.AddStick("move", {0, 400, 200, 200});  // centre (100, 500), radius 100
  in.TouchDown(7, {100, 500});
  // The finger is 200 above the centre, twice the radius, so the value is limited to 1.
  in.TouchMove(7, {100, 300});  // dragged far up: full forward
  Frame();
  EXPECT_FLOAT_EQ(in.GetAxis("Vertical"), 1);
  EXPECT_FLOAT_EQ(in.GetAxis("Look Y"), 0) << "a stick drag does not look";
  in.KeyDown(SDLK_w);
  // This puts the stick at (0.5, 0), so Horizontal comes from the stick while W supplies Vertical.
  in.TouchMove(7, {150, 500});
  Frame();
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(in.GetAxis("Vertical"), 1) << "key and stick summed and clamped";
  in.KeyUp(SDLK_w);
  // The lift is far from the stick, but the touch still owns it, so the stick returns to the
  // centre.
  in.TouchUp(7, {800, 100});
  Frame();
  EXPECT_EQ(in.GetAxis("Horizontal"), 0);
  EXPECT_EQ(in.FindStick("move")->value(), Vec2(0, 0));
}

TEST_F(InputFixture, ReleaseReachesTheControlOffItsRect) {
  OnScreenButton& shot = in.AddButton("shot", {1000, 500, 100, 100}, "Fire");
  ControlLog log;
  log.Watch(shot);
  in.TouchDown(1, {1050, 550});
  Frame();
  EXPECT_TRUE(shot.held());
  EXPECT_TRUE(in.GetButtonDown("Fire"));
  in.TouchMove(1, {300, 300});  // dragged far off the button: still held
  Frame();
  EXPECT_TRUE(in.GetButton("Fire"));
  // Lifting off the rectangle counts as a release and not as a cancel, since the touch has owned
  // the button from its start.
  in.TouchUp(1, {300, 300});
  Frame();
  EXPECT_EQ(log.press, 1);
  EXPECT_EQ(log.release, 1);
  EXPECT_EQ(log.cancel, 0);
  EXPECT_TRUE(in.GetButtonUp("Fire"));
  EXPECT_FALSE(shot.held());

  // A touch that starts elsewhere and slides over the button does not press it.
  in.TouchDown(2, {300, 300});
  in.TouchMove(2, {1050, 550});
  Frame();
  EXPECT_FALSE(shot.held());
  EXPECT_FALSE(in.GetButton("Fire"));
  EXPECT_EQ(log.press, 1);
}

TEST_F(InputFixture, HeldControlIsCancelledWhenHiddenDisabledOrRemoved) {
  enum How { Hide, Disable, Remove, FocusLost };
  for (How how : {Hide, Disable, Remove, FocusLost}) {
    SCOPED_TRACE(how);
    OnScreenButton& b = in.AddButton("lasso", {0, 0, 100, 100}, "Capture");
    ControlLog log;
    log.Watch(b);
    in.TouchDown(3, {50, 50});
    // The press has to be delivered in a frame of its own before the control is taken away, or
    // there would be nothing held to cancel.
    Frame();
    ASSERT_TRUE(in.GetButton("Capture"));
    if (how == Hide) b.SetVisible(false);
    if (how == Disable) b.SetInteractable(false);
    // Removal ends the control's life, so the reference b must not be used after this on the
    // Remove pass. The later checks go through the log and a lookup by name.
    if (how == Remove) in.RemoveControl("lasso");
    if (how == FocusLost) in.ReleaseAll();
    Frame();
    EXPECT_EQ(log.cancel, 1);
    EXPECT_EQ(log.release, 0);
    EXPECT_TRUE(in.GetButtonCancelled("Capture"));
    EXPECT_FALSE(in.GetButtonUp("Capture")) << "a cancel is not a release";
    EXPECT_FALSE(in.GetButton("Capture"));
    // The finger lifting later releases nothing, and the cancel edge is gone.
    in.TouchUp(3, {50, 50});
    Frame();
    EXPECT_EQ(log.release, 0);
    EXPECT_EQ(log.cancel, 1);
    EXPECT_FALSE(in.GetButtonCancelled("Capture"));
    if (how == Remove) {
      EXPECT_EQ(in.FindButton("lasso"), nullptr);
    }
    // A hidden or disabled control takes no new press.
    if (how == Hide || how == Disable) {
      // A fresh touch id is used, and the press count staying at 1 shows that the control ignored
      // it.
      in.TouchDown(4, {50, 50});
      Frame();
      EXPECT_EQ(log.press, 1);
      in.TouchUp(4, {50, 50});
      Frame();
    }
    // The name is added again on the next pass, and the control must be gone before the log its
    // callbacks point to leaves scope.
    in.RemoveControl("lasso");
    Frame();
  }
}

TEST_F(InputFixture, HiddenAndShownAgainBeforeTheFrameStillCancels) {
  OnScreenButton& b = in.AddButton("shot", {0, 0, 100, 100}, "Fire");
  ControlLog log;
  log.Watch(b);
  in.TouchDown(1, {10, 10});
  Frame();
  // The control is visible again by the time the frame runs, so comparing visibility once a frame
  // would miss the change. Hiding has to end the hold at once.
  b.SetVisible(false);
  b.SetVisible(true);
  Frame();
  EXPECT_EQ(log.cancel, 1);
  EXPECT_FALSE(b.held());
}

TEST_F(InputFixture, EachTouchOwnsOneControl) {
  OnScreenStick& stick = in.AddStick("move", {0, 400, 200, 200});
  OnScreenButton& shot = in.AddButton("shot", {1000, 500, 100, 100}, "Fire");
  ControlLog stickLog, shotLog;
  stickLog.Watch(stick);
  shotLog.Watch(shot);
  in.TouchDown(10, {100, 500});
  in.TouchDown(11, {1050, 550});
  Frame();
  EXPECT_TRUE(stick.held());
  EXPECT_TRUE(shot.held());
  EXPECT_EQ(stick.pointer(), 10);
  EXPECT_EQ(shot.pointer(), 11);

  // The button's finger moving over the stick does not move the stick; the
  // stick's finger moving does.
  in.TouchMove(11, {150, 500});
  in.TouchMove(10, {100, 450});
  Frame();
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 0);
  EXPECT_FLOAT_EQ(in.GetAxis("Vertical"), 0.5f);

  // A third finger on the held button takes nothing, and its lift releases nothing.
  in.TouchDown(12, {1010, 510});
  in.TouchUp(12, {1010, 510});
  Frame();
  EXPECT_TRUE(shot.held());
  EXPECT_EQ(shotLog.press, 1);
  EXPECT_EQ(shotLog.release, 0);

  in.TouchUp(10, {100, 450});
  Frame();
  EXPECT_FALSE(stick.held());
  EXPECT_TRUE(shot.held());
  EXPECT_EQ(in.GetAxis("Vertical"), 0);
  // Touch 11 lifts over the stick's area, yet it is the button that gets the release. The stick's
  // count stays at the 1 from its own finger.
  in.TouchUp(11, {150, 500});
  Frame();
  EXPECT_EQ(shotLog.release, 1);
  EXPECT_EQ(stickLog.release, 1);
  EXPECT_EQ(stickLog.cancel + shotLog.cancel, 0);
}

TEST_F(InputFixture, LookFromMouseDragAndFreeTouch) {
  in.SetLookScale(0.1f);
  in.MouseButtonDown(0, {630, 370});
  in.MouseMove({650, 360}, {20, -10});  // right and up
  // Movement adds up within a frame: 20 + 10 = 30 pixels at scale 0.1 gives 3. Moving up by 10
  // gives Look Y +1, as screen y grows downwards.
  in.MouseMove({660, 360}, {10, 0});
  Frame();
  EXPECT_FLOAT_EQ(in.GetAxis("Look X"), 3);
  EXPECT_FLOAT_EQ(in.GetAxis("Look Y"), 1);
  Frame();
  EXPECT_EQ(in.GetAxis("Look X"), 0) << "look is this frame's movement only";
  in.MouseButtonUp(0, {660, 360});
  Frame();

  in.SetLookArea({640, 0, 640, 720});  // right half
  in.TouchDown(1, {100, 100});         // left half: no look
  in.TouchMove(1, {200, 100});
  in.TouchDown(2, {900, 300});
  in.TouchMove(2, {950, 350});
  // Touch 2 alone turns the view, moving 50 right and 50 down for 5 and -5. Touch 1 began outside
  // the look area but is still counted as a touch.
  Frame();
  EXPECT_FLOAT_EQ(in.GetAxis("Look X"), 5);
  EXPECT_FLOAT_EQ(in.GetAxis("Look Y"), -5);
  EXPECT_EQ(in.touchCount(), 2);
  EXPECT_TRUE(in.GetMouseButton(0)) << "a touch is the primary pointer";

  // A touch over UI (the blocker) neither looks nor presses.
  in.TouchUp(1, {200, 100});
  in.TouchUp(2, {950, 350});
  in.SetPointerBlocker([](Vec2 p) { return p.y < 200; });
  in.AddButton("shot", {900, 100, 100, 100}, "Fire");
  in.TouchDown(3, {950, 150});  // the control lies above the blocker
  // This touch starts inside the look area and drags 100 pixels, which would give Look X 10. The
  // blocker covers y below 200 and claims it first.
  in.TouchDown(4, {700, 100});
  in.TouchMove(4, {800, 100});
  Frame();
  EXPECT_TRUE(in.GetButton("Fire"));
  EXPECT_EQ(in.GetAxis("Look X"), 0);
}

TEST_F(InputFixture, MouseDrivesControlsOrItsBinding) {
  OnScreenStick& stick = in.AddStick("move", {0, 400, 200, 200});
  in.MouseButtonDown(0, {100, 500});  // on the stick
  in.MouseMove({150, 500}, {50, 0});
  Frame();
  EXPECT_TRUE(stick.held());
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 0.5f);
  EXPECT_EQ(in.GetAxis("Look X"), 0) << "dragging the stick does not turn the view";
  EXPECT_FALSE(in.GetButton("Fire")) << "the press went to the stick";
  // The release is far from the stick, which must still let go because the mouse press belongs to
  // it.
  in.MouseButtonUp(0, {900, 100});
  Frame();
  EXPECT_FALSE(stick.held());

  in.MouseButtonDown(0, {900, 100});  // on nothing: a drag of the view, as a finger's
  Frame();
  EXPECT_FALSE(in.GetButton("Fire")) << "the left button is bound to nothing by default";
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  in.MouseButtonUp(0, {900, 100});
  Frame();

  // The binding applies when no control takes the press, which is why the earlier press on the
  // stick fired nothing.
  in.BindMouseButton(0, "Fire");  // bound, a press on nothing presses the binding
  in.MouseButtonDown(0, {900, 100});
  Frame();
  EXPECT_TRUE(in.GetButtonDown("Fire"));
  in.MouseButtonUp(0, {900, 100});
  Frame();
  EXPECT_TRUE(in.GetButtonUp("Fire"));
}

// The mouse turns the view only while its button, pressed on the open view,
// is held: the pointer travelling to a widget or to the stick, or dragging
// from a widget, leaves the view as it is; so does a drag while looking is
// not allowed (a panel is shown).
TEST_F(InputFixture, MouseLooksOnlyWhileDraggingTheOpenView) {
  in.SetPointerBlocker([](Vec2 p) { return p.y < 100; });  // a HUD strip at the top
  in.AddStick("move", {0, 400, 200, 200});
  // press says whether the button goes down at the starting point, allowed is the look permission
  // set beforehand, and looks is whether the view should turn.
  struct Case {
    const char* what;
    bool press;
    Vec2 at;
    bool allowed;
    bool looks;
  };
  const std::vector<Case> cases = {
      {"free motion", false, {640, 360}, true, false},
      {"a drag on the open view", true, {640, 360}, true, true},
      {"a drag from a widget", true, {640, 50}, true, false},
      {"a drag from the stick", true, {100, 500}, true, false},
      {"a drag while a panel is shown", true, {640, 360}, false, false},
  };
  for (const Case& c : cases) {
    in.SetLookAllowed(c.allowed);
    // The zero movement places the pointer without turning the view, so any Look X seen later
    // comes from the drag itself.
    in.MouseMove(c.at, {0, 0});
    if (c.press) in.MouseButtonDown(0, c.at);
    Frame();
    EXPECT_FALSE(in.GetButton("Fire")) << c.what << ": a drag of the view fires nothing";
    in.MouseMove(c.at + Vec2(300, 0), {300, 0});
    Frame();
    // The default look scale is in use here, so the check is whether the view turned and not by
    // how much.
    EXPECT_EQ(in.GetAxis("Look X") != 0, c.looks) << c.what;
    if (c.press) in.MouseButtonUp(0, c.at + Vec2(300, 0));
    // This frame clears the release and the movement, so the next case starts with nothing held.
    Frame();
  }

  // Looking switched off in the middle of a drag stops it for good.
  in.SetLookAllowed(true);
  in.MouseButtonDown(0, {640, 360});
  in.MouseMove({660, 360}, {20, 0});
  Frame();
  EXPECT_GT(in.GetAxis("Look X"), 0);
  in.SetLookAllowed(false);
  in.MouseMove({680, 360}, {20, 0});
  Frame();
  EXPECT_EQ(in.GetAxis("Look X"), 0);
  // Allowing the look again does not revive the drag. A drag loses its claim on the view when
  // looking is switched off, and a new press is needed to regain it.
  in.SetLookAllowed(true);
  in.MouseMove({700, 360}, {20, 0});
  Frame();
  EXPECT_EQ(in.GetAxis("Look X"), 0) << "the drag began before the panel closed";
  in.MouseButtonUp(0, {700, 360});
  Frame();
}

TEST_F(InputFixture, UnknownAxisWarnsOnceAndBadTouchesAreIgnored) {
  LogCapture log;
  EXPECT_EQ(in.GetAxis("Mouse Wheel"), 0);
  // Asking for the same unknown axis again still returns 0 but adds no second warning, so code
  // that polls each frame does not flood the log.
  EXPECT_EQ(in.GetAxis("Mouse Wheel"), 0);
  EXPECT_EQ(log.Count("Mouse Wheel"), 1);
  in.TouchMove(99, {1, 1});  // never went down
  in.TouchUp(98, {1, 1});
  in.MouseButtonUp(2, {0, 0});
  in.MouseButtonDown(7, {0, 0});
  Frame();
  EXPECT_EQ(in.touchCount(), 0);
  EXPECT_FALSE(in.GetMouseButtonUp(2));
}

TEST(ScriptedInputTest, ReadsJsonAndReportsBadEntries) {
  std::string error;
  auto good = ScriptedInput::FromJson(Json::parse(R"([
    {"t": 0.5, "do": "release", "button": "Fire"},
    {"t": 0, "do": "press", "button": "Fire"},
    {"t": 0, "do": "hold", "axis": "Vertical", "value": 1},
    {"t": 1, "do": "touch_down", "id": 2, "at": [10, 20]},
    {"t": 1, "do": "key_down", "key": 119},
    {"t": 1, "do": "mouse_move", "delta": [3, 4]},
    {"t": 2, "do": "unhold", "axis": "Vertical"}
  ])"),
                                      &error);
  ASSERT_TRUE(good) << error;
  // Steps come out by time, and those at the same time keep their written order: press then hold
  // at 0, the release at 0.5, then the touch at 1, although the release is written first.
  auto steps = good->SortedSteps();
  ASSERT_EQ(steps.size(), 7u);
  EXPECT_EQ(steps[0].event.type, InputEventType::ButtonDown);
  EXPECT_EQ(steps[1].event.type, InputEventType::AxisHold);
  EXPECT_EQ(steps[2].event.type, InputEventType::ButtonUp);
  EXPECT_EQ(steps[3].event.position, Vec2(10, 20));

  // Each pair holds a script and a fragment its error must contain, such as the quoted name of the
  // wrong field. Entries are numbered from 0, so the stray 5 after a valid press is entry 1, and
  // one bad entry rejects the whole script.
  const std::vector<std::pair<const char*, const char*>> bad = {
      {R"({"t": 0})", "expected an array"},
      {R"([{"do": "press", "button": "Fire"}])", "'t'"},
      {R"([{"t": -1, "do": "press", "button": "Fire"}])", "'t'"},
      {R"([{"t": 0, "do": "jump"}])", "unknown 'do' value 'jump'"},
      {R"([{"t": 0, "do": "press"}])", "'button'"},
      {R"([{"t": 0, "do": "hold", "axis": "Vertical"}])", "'value'"},
      {R"([{"t": 0, "do": "touch_down", "id": 1, "at": [1]}])", "'at'"},
      {R"([{"t": 0, "do": "touch_up", "id": -4, "at": [1, 1]}])", "'id'"},
      {R"([{"t": 0, "do": "key_up", "key": "w"}])", "'key'"},
      {R"([{"t": 0, "do": "press", "button": "Fire"}, 5])", "entry 1"},
  };
  for (auto [text, message] : bad) {
    // Clearing the text keeps a message left by the previous script from satisfying this check.
    error.clear();
    EXPECT_FALSE(ScriptedInput::FromJson(Json::parse(text), &error)) << text;
    EXPECT_NE(error.find(message), std::string::npos) << text << " -> " << error;
  }
}

TEST_F(InputFixture, SdlEventsAreTranslated) {
  // SDL reports finger positions as fractions of the window, so the size must be set before the
  // touch: 0.5 of 1000 by 500 is (500, 250), inside the button.
  in.SetScreenSize({1000, 500});
  OnScreenButton& b = in.AddButton("shot", {400, 200, 200, 100}, "Fire");
  // The braces zero the event, so fields not set below, such as the key's repeat flag, read as 0.
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 5;
  e.tfinger.x = 0.5f;  // (500, 250) on screen
  e.tfinger.y = 0.5f;
  in.FeedSdlEvent(e);
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.sym = SDLK_w;
  in.FeedSdlEvent(k);
  // A nonzero repeat marks an automatic key repeat, which must leave Vertical at 1.
  k.key.repeat = 1;
  in.FeedSdlEvent(k);
  SDL_Event m{};
  m.type = SDL_MOUSEMOTION;
  m.motion.which = SDL_TOUCH_MOUSEID;  // SDL's mouse copy of the touch: ignored
  m.motion.xrel = 100;
  in.FeedSdlEvent(m);
  world.Step(kDt);
  EXPECT_TRUE(b.held());
  EXPECT_EQ(in.GetAxis("Vertical"), 1);
  EXPECT_EQ(in.GetAxis("Look X"), 0);

  SDL_Event w{};
  w.type = SDL_WINDOWEVENT;
  // Losing focus lets go of everything held: the button is cancelled and W is released although no
  // finger-up or key-up event was fed.
  w.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  in.FeedSdlEvent(w);
  world.Step(kDt);
  EXPECT_FALSE(b.held());
  EXPECT_TRUE(in.GetButtonCancelled("Fire"));
  EXPECT_FALSE(in.GetKey(SDLK_w));
  EXPECT_EQ(in.GetAxis("Vertical"), 0);
}
