/*
 * Owns the game objects and drives them frame by frame: Step advances time, then runs systems,
 * component callbacks and routines in a fixed order. Objects enter through CreateGameObject and
 * OnComponentAttached, wake through ActivateComponent, and get Start from a queue later in the
 * frame loop. Destruction has two halves: Destroy marks and queues, and FlushDestroyed later runs
 * the callbacks and frees memory, so the frame's loops can hold raw pointers meanwhile. Routine
 * slots follow the same pattern, flagged as killed first and freed in SweepRoutines.
 */
#include "engine/runtime/World.h"

#include <algorithm>

#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"

namespace eng {
namespace {
World* g_current = nullptr;
// Game time is summed from float deltas; this absorbs their rounding so a
// 1 s wait stepped at 0.1 s ends on the tenth frame.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

World::World() {
  frameClock_ = std::make_shared<ManualClock>();
  // Both pointers share one ManualClock, so what Step advances through frameClock_ is what
  // realtime() reads through clock_.
  clock_ = frameClock_;
  time_.realtimeOrigin = clock_->Now();
  previous_ = g_current;
  g_current = this;
  Random::InitState(12345);
}

World::~World() {
  tearingDown_ = true;
  // Objects go first (their OnDisable/OnDestroy may still use services).
  for (auto& go : objects_)
    if (!go->transform().parent()) Destroy(go.get());
  FlushDestroyed();
  routines_.clear();
  // Newest service first, so one that fetched another in its constructor ends before it. systems_
  // still exists here, which matters to services such as SaveStore that call RemoveSystem from
  // their destructor.
  for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
  // Hands back to the world this one replaced, but only while it is still current; after
  // MakeCurrent on another world the pointer is left alone.
  if (g_current == this) g_current = previous_;
}

World& World::Current() {
  if (!g_current) {
    Log::Error("No world exists; creating one");
    // The constructor installs the fallback as current, so later calls take the normal path and
    // the error isn't logged each time.
    static World fallback;
    return fallback;
  }
  return *g_current;
}
World* World::TryCurrent() { return g_current; }
void World::MakeCurrent() { g_current = this; }

// ---- objects ---------------------------------------------------------

GameObject* World::CreateGameObject(std::string name, GameObject* parent) {
  objects_.push_back(std::make_unique<GameObject>(this, std::move(name)));
  GameObject* go = objects_.back().get();
  if (parent) go->transform().SetParent(&parent->transform(), false);
  if (constructing()) constructed_.push_back(go);
  return go;
}

// Sorts the component into the per-callback lists even during construction. Waking it is then left
// to EndConstruction, or happens at once if its object is active.
void World::OnComponentAttached(Component* c) {
  components_.push_back(c);
  if (c->frameCallbacks_ & Component::kUpdate) updaters_.push_back(c);
  if (c->frameCallbacks_ & Component::kFixedUpdate) fixedUpdaters_.push_back(c);
  if (c->frameCallbacks_ & Component::kLateUpdate) lateUpdaters_.push_back(c);
  if (constructing()) return;
  if (c->gameObject()->activeInHierarchy()) ActivateComponent(c);
}

// Can be called again at any time: the awoken_, enableCalled_ and startQueued_ flags make each
// step happen once. Each flag is set before its callback, so a callback that leads back here
// doesn't repeat it.
void World::ActivateComponent(Component* c) {
  if (!c->IsAlive()) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
    // Awake may have destroyed the component or switched its object off, in which case OnEnable
    // and Start must not follow.
    if (!c->IsAlive() || !c->gameObject()->activeInHierarchy()) return;
  }
  if (c->enabled_ && !c->enableCalled_) {
    c->enableCalled_ = true;
    c->OnEnable();
  }
  if (!c->started_ && !c->startQueued_) {
    c->startQueued_ = true;
    startQueue_.push_back(c);
  }
}

void World::DeactivateComponent(Component* c) {
  if (c->enableCalled_) {
    c->enableCalled_ = false;
    c->OnDisable();
  }
}

void World::BeginConstruction() { ++constructionDepth_; }

// Only the outermost call wakes anything. If a template is built inside a scene, the depth goes
// from 2 to 1 and returns, then from 1 to 0 and activates both together.
void World::EndConstruction() {
  if (constructionDepth_ == 0) return;
  if (--constructionDepth_ > 0) return;
  std::vector<GameObject*> built;
  // Taking the list out first leaves constructed_ empty for a new construction begun inside an
  // Awake.
  built.swap(constructed_);
  // Hierarchy flags first, so Awake sees the final active state of everyone.
  for (GameObject* go : built) {
    Transform* p = go->transform().parent();
    // Reads the parent's flag, so a parent has to come before its children in the list, which
    // holds objects in creation order.
    go->activeInHierarchy_ = go->activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
  }
  for (GameObject* go : built) {
    if (!go->IsAlive() || !go->activeInHierarchy()) continue;
    // Indexed because Awake may add components to this object. Those were activated on attachment,
    // and the flags in ActivateComponent make the second visit harmless.
    for (size_t i = 0; i < go->components_.size(); ++i) ActivateComponent(go->components_[i].get());
  }
}

// Drops every nesting level at once, so an EndConstruction still to come from an outer level finds
// depth 0 and returns. The flush at the end also processes destroys queued before this call.
void World::AbortConstruction() {
  if (constructionDepth_ == 0) return;
  constructionDepth_ = 0;
  std::vector<GameObject*> built;
  built.swap(constructed_);
  for (GameObject* go : built) {
    // Objects made here never woke, so they get no callbacks.
    if (go->IsAlive()) {
      for (auto& c : go->components_) c->awoken_ = false;
      Destroy(go);
    }
  }
  FlushDestroyed();
}

void World::MarkDead(GameObject* go) {
  if (!go->IsAlive()) return;
  go->MarkDead();
  for (auto& c : go->components_) c->MarkDead();
  for (Transform* child : go->transform().children()) MarkDead(child->gameObject());
}

void World::Destroy(GameObject* go) {
  if (!go || !go->IsAlive()) return;
  // Routines of the subtree end now, not at the end of the frame.
  std::vector<GameObject*> stack{go};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    for (auto& c : g->components_)
      if (c->routineCount_ > 0) StopRoutinesOf(c.get());
    for (Transform* t : g->transform().children()) stack.push_back(t->gameObject());
  }
  // Marks the whole subtree but queues only its root, since FinishDestroy recurses into the
  // children itself. A second Destroy on any of them returns at the life check.
  MarkDead(go);
  go->destroyQueued_ = true;
  destroyQueue_.push_back(go);
}

void World::Destroy(Component* c) {
  if (!c || !c->IsAlive()) return;
  StopRoutinesOf(c);
  c->MarkDead();
  componentDestroyQueue_.push_back(c);
}

void World::Destroy(GameObject* go, float delaySeconds) {
  if (!go || !go->IsAlive()) return;
  if (delaySeconds <= 0) {
    Destroy(go);
    return;
  }
  // The deadline is in scaled game time, so it stands still while timeScale is 0. The handle reads
  // empty if the object is destroyed earlier, and Step then drops the entry.
  delayed_.push_back({Handle<GameObject>(go), time_.time + delaySeconds});
}

void World::DontDestroyOnLoad(GameObject* go) {
  if (!go || !go->IsAlive()) return;
  // Moved to the root because DestroyAllNonPersistent looks at persistent_ on root objects only;
  // the mark on a root thus protects its whole subtree.
  if (go->transform().parent()) go->transform().SetParent(nullptr, true);
  go->persistent_ = true;
}

void World::DestroyAllNonPersistent() {
  for (auto& go : objects_)
    if (go->IsAlive() && !go->transform().parent() && !go->persistent_) Destroy(go.get());
}

void World::FinishDestroy(GameObject* go) {
  // Children first, each running OnDisable then OnDestroy.
  std::vector<Transform*> kids = go->transform().children();
  for (Transform* t : kids) FinishDestroy(t->gameObject());
  for (auto& c : go->components_) {
    if (c->enableCalled_) {
      c->enableCalled_ = false;
      c->OnDisable();
    }
    // A component that never ran Awake gets no OnDestroy, and destroyCalled_ keeps one that was
    // queued both by itself and with its object from getting it twice.
    if (c->awoken_ && !c->destroyCalled_) {
      c->destroyCalled_ = true;
      c->OnDestroy();
    }
  }
}

void World::FlushDestroyed() {
  // Callbacks may destroy more; loop until quiet.
  for (int guard = 0; guard < 64 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++guard) {
    std::vector<Component*> comps;
    comps.swap(componentDestroyQueue_);
    for (Component* c : comps) {
      if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
      }
      if (c->awoken_ && !c->destroyCalled_) {
        c->destroyCalled_ = true;
        c->OnDestroy();
      }
    }
    std::vector<GameObject*> gos;
    gos.swap(destroyQueue_);
    for (GameObject* go : gos) FinishDestroy(go);

    // Release memory: components first, then objects (detached from parents).
    SweepRoutines();
    auto dead = [](Component* c) { return !c->IsAlive(); };
    // These lists hold raw pointers and the test reads through them, so they are purged while the
    // components are still allocated.
    std::erase_if(components_, dead);
    std::erase_if(updaters_, dead);
    std::erase_if(fixedUpdaters_, dead);
    std::erase_if(lateUpdaters_, dead);
    std::erase_if(startQueue_, [](Component* c) { return !c->IsAlive(); });
    for (auto& go : objects_) {
      if (go->IsAlive()) {
        auto& cs = go->components_;
        std::erase_if(cs, [](const std::unique_ptr<Component>& c) { return !c->IsAlive(); });
      }
    }
    for (GameObject* go : gos) {
      Transform* p = go->transform().parent();
      // Only a live parent needs its child list repaired; a dead one is released together with the
      // list.
      if (p && p->gameObject()->IsAlive()) {
        auto& sib = p->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &go->transform()), sib.end());
      }
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& g) { return !g->IsAlive(); });
  }
}

// Returns the first match in creation order and skips inactive objects. It scans every object, so
// the cost grows with the world.
GameObject* World::Find(const std::string& name) const {
  for (auto& go : objects_)
    if (go->activeInHierarchy() && go->name() == name) return go.get();
  return nullptr;
}

GameObject* World::FindWithTag(const std::string& tag) const {
  for (auto& go : objects_)
    if (go->activeInHierarchy() && go->tag() == tag) return go.get();
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (auto& go : objects_)
    if (go->activeInHierarchy() && go->tag() == tag) out.push_back(go.get());
  return out;
}

// ---- systems ---------------------------------------------------------

World::SystemId World::AddSystem(Phase phase, int order, std::string name, std::function<void()> tick) {
  SystemId id = ++nextSystemId_;
  systems_.push_back({id, phase, order, std::move(name), std::move(tick)});
  // The stable sort keeps systems of equal phase and order in the sequence they were added.
  std::stable_sort(systems_.begin(), systems_.end(), [](const System& a, const System& b) {
    return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
  });
  return id;
}

// Only empties the tick, because erasing here would shift the indices of a RunSystems loop in
// progress. Step removes the entry at the end of the frame.
void World::RemoveSystem(SystemId id) {
  for (auto& s : systems_)
    if (s.id == id) s.tick = nullptr;
  systemsDirty_ = true;
}

void World::RunSystems(Phase p) {
  for (size_t i = 0; i < systems_.size(); ++i) {
    if (systems_[i].phase != p || !systems_[i].tick) continue;
    // The copy also keeps the closure alive if the system removes itself while running.
    auto tick = systems_[i].tick;  // the vector may grow during the call
    tick();
  }
}

// ---- time ------------------------------------------------------------

void World::SetClock(std::shared_ptr<Clock> clock) {
  // A null clock restores the one driven by dt. With an injected clock frameClock_ is null, so
  // Step leaves real time alone. The origin is taken again because the two clocks' readings are
  // unrelated.
  if (!clock) {
    frameClock_ = std::make_shared<ManualClock>();
    clock_ = frameClock_;
  } else {
    frameClock_ = nullptr;  // an injected clock is driven by its owner
    clock_ = std::move(clock);
  }
  time_.realtimeOrigin = clock_->Now();
}

double World::realtime() const { return clock_->Now(); }

// ---- frame -----------------------------------------------------------

void World::Step(float unscaledDt) {
  if (unscaledDt < 0) unscaledDt = 0;
  TimeState& t = time_;
  if (frameClock_) frameClock_->Advance(unscaledDt);
  t.unscaledDeltaTime = unscaledDt;
  // With a timeScale of 0 the frame still runs in full: deltaTime is 0, while unscaledTime and
  // frameCount go on.
  t.deltaTime = unscaledDt * t.timeScale;
  t.unscaledTime += unscaledDt;
  t.time += t.deltaTime;
  t.frameCount += 1;

  phase_ = FramePhase::Input;
  RunSystems(Phase::Input);

  phase_ = FramePhase::Fixed;
  fixedAccumulator_ += t.deltaTime;
  int steps = 0;
  // With fixedDeltaTime 0.02 and an empty accumulator, a 0.05 frame runs two steps and carries
  // 0.01 over. The epsilon accepts a sum that rounding left just short of a step, which can leave
  // a slightly negative remainder, hence the clamp after the loop.
  while (fixedAccumulator_ + kTimeEpsilon >= t.fixedDeltaTime && t.fixedDeltaTime > 0) {
    fixedAccumulator_ -= t.fixedDeltaTime;
    // With a limit of 5, the sixth pass empties the accumulator before any callback, so five steps
    // run and fixedTime falls behind time.
    if (++steps > t.maxFixedStepsPerFrame) {
      fixedAccumulator_ = 0;  // drop the rest of a long hitch
      break;
    }
    t.inFixedStep = true;
    t.fixedTime += t.fixedDeltaTime;
    t.fixedStepCount += 1;
    CallOnLiveComponents(fixedUpdaters_, &Component::FixedUpdate);
    RunSystems(Phase::FixedStep);
    ResumeRoutines(WaitKind::FixedStep);
    t.inFixedStep = false;
  }
  if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;

  phase_ = FramePhase::Start;
  // Sits between the fixed steps and Update, so a newly started component gets Update in this
  // frame but its first FixedUpdate in the next at the earliest.
  RunStarts();

  phase_ = FramePhase::Update;
  CallOnLiveComponents(updaters_, &Component::Update);

  phase_ = FramePhase::Routines;
  ResumeRoutines(WaitKind::None);

  phase_ = FramePhase::PostUpdate;
  RunSystems(Phase::PostUpdate);

  phase_ = FramePhase::LateUpdate;
  CallOnLiveComponents(lateUpdaters_, &Component::LateUpdate);

  phase_ = FramePhase::Render;
  RunSystems(Phase::Render);

  phase_ = FramePhase::EndOfFrame;
  ResumeRoutines(WaitKind::EndOfFrame);
  RunSystems(Phase::EndOfFrame);

  // Delayed destroys that are due.
  if (!delayed_.empty()) {
    std::vector<DelayedDestroy> due;
    std::erase_if(delayed_, [&](const DelayedDestroy& d) {
      if (!d.target) return true;
      if (d.due <= t.time + kTimeEpsilon) {
        due.push_back(d);
        return true;
      }
      return false;
    });
    // An earlier entry may have destroyed this target or its parent, which empties the handle, so
    // it is tested again.
    for (auto& d : due)
      if (d.target) Destroy(d.target.get());
  }
  FlushDestroyed();
  SweepRoutines();
  if (systemsDirty_) {
    std::erase_if(systems_, [](const System& s) { return !s.tick; });
    systemsDirty_ = false;
  }
  phase_ = FramePhase::Idle;
}

void World::CallOnLiveComponents(const std::vector<Component*>& list, void (Component::*callback)()) {
  // Components added during the pass wait for their Start; index loop
  // because the list may grow meanwhile.
  size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (c->started_ && c->enableCalled_ && c->IsAlive()) (c->*callback)();
  }
}

void World::RunFor(float seconds, float dt) {
  // dt must be positive, as only advancing time ends the loop. The epsilon stops 1 s at 0.1 s from
  // taking an eleventh step when ten float deltas sum to just under 1.
  double end = time_.unscaledTime + seconds - kTimeEpsilon;
  while (time_.unscaledTime < end) Step(dt);
}

void World::RunStarts() {
  // The size is read on each pass, so components that a Start brings to life are started in the
  // same frame.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i];
    if (!c->IsAlive() || c->started_) continue;
    if (!c->enabled_ || !c->gameObject()->activeInHierarchy()) continue;
    c->started_ = true;
    c->Start();
  }
  // Disabled or inactive components stay queued with startQueued_ set, so enabling them later
  // doesn't add a second entry.
  std::erase_if(startQueue_, [](Component* c) {
    if (!c->IsAlive() || c->started_) {
      c->startQueued_ = false;
      return true;
    }
    return false;
  });
}

// ---- routines --------------------------------------------------------

RoutineHandle World::StartRoutine(Component* owner, Routine routine) {
  if (!routine.handle()) return {};
  if (!owner || !owner->IsAlive() || !owner->gameObject()->activeInHierarchy()) {
    Log::Warning("Coroutine couldn't be started because the object is inactive or destroyed");
    return {};
  }
  auto slot = std::make_unique<RoutineSlot>();
  slot->id = ++nextRoutineId_;
  slot->owner = owner;
  slot->ownerLife = owner->life();
  slot->current = routine.handle();
  // The promise needs its slot before the first resume, since the body runs inside this call up to
  // its first wait.
  slot->current.promise().slot = slot.get();
  slot->top = std::move(routine);
  RoutineSlot* raw = slot.get();
  routines_.push_back(std::move(slot));
  owner->routineCount_ += 1;
  Resume(raw);
  // The slot is still there even if the routine has already finished, because only SweepRoutines
  // frees it.
  return RoutineHandle{raw->id};
}

void World::StopRoutine(RoutineHandle h) {
  if (!h) return;
  for (auto& s : routines_)
    if (s->id == h.id) s->killed = true;
}

void World::StopRoutinesOf(Component* owner) {
  if (!owner || owner->routineCount_ == 0) return;
  for (auto& s : routines_)
    if (s->owner == owner) s->killed = true;
}

int World::LiveRoutineCount() const {
  int n = 0;
  for (auto& s : routines_)
    if (!s->done && !s->killed) ++n;
  return n;
}

void World::SetWait(RoutineSlot* slot, WaitKind kind, double amount, std::function<bool()> pred) {
  slot->kind = kind;
  slot->predicate = std::move(pred);
  const TimeState& t = time_;
  switch (kind) {
    case WaitKind::Seconds:
      slot->resumeAt = t.time + amount;
      // Waiting for the next frame at least means that even a wait of 0 seconds yields once.
      slot->readyFrame = t.frameCount + 1;
      break;
    case WaitKind::RealSeconds:
      slot->resumeAt = realtime() + amount;
      slot->readyFrame = t.frameCount + 1;
      break;
    case WaitKind::EndOfFrame: {
      // Asked for during a frame, the wait ends in that same frame; asked for between frames or in
      // the end-of-frame phase itself, it ends in the next.
      bool beforeEnd = phase_ != FramePhase::Idle && phase_ != FramePhase::EndOfFrame;
      slot->readyFrame = beforeEnd ? t.frameCount : t.frameCount + 1;
      break;
    }
    case WaitKind::FixedStep:
      // The count rises before the callbacks, so a wait begun in step 5 resumes in step 6,
      // possibly within the same frame.
      slot->readyFixedStep = t.fixedStepCount + 1;
      break;
    default:
      slot->readyFrame = t.frameCount + 1;
      break;
  }
}

bool World::RoutineOwnerLive(const RoutineSlot& s) const {
  // The life flag is shared and outlives the component, so it is tested before owner is followed.
  // An inactive object ends its routines rather than pausing them; the component's enabled_ plays
  // no part.
  return s.ownerLife && s.ownerLife->alive && s.owner->gameObject()->activeInHierarchy();
}

void World::Resume(RoutineSlot* slot) {
  // The old wait is cleared before resuming because the body sets its next one through SetWait;
  // clearing afterwards would wipe it.
  slot->kind = WaitKind::None;
  slot->predicate = nullptr;
  slot->running = true;
  slot->current.resume();
  slot->running = false;
}

void World::ResumeRoutines(WaitKind phaseKind) {
  // Routines started during the pass have already run to their first wait, so they are left out.
  // Slots are held by pointer and stay put when the vector grows.
  size_t n = routines_.size();
  const TimeState& t = time_;
  for (size_t i = 0; i < n; ++i) {
    RoutineSlot* s = routines_[i].get();
    if (s->done || s->killed || s->running) continue;
    if (!RoutineOwnerLive(*s)) {
      s->killed = true;
      continue;
    }
    bool ready = false;
    if (phaseKind == WaitKind::FixedStep) {
      ready = s->kind == WaitKind::FixedStep && t.fixedStepCount >= s->readyFixedStep;
    } else if (phaseKind == WaitKind::EndOfFrame) {
      ready = s->kind == WaitKind::EndOfFrame && t.frameCount >= s->readyFrame;
    } else {
      switch (s->kind) {
        case WaitKind::NextFrame: ready = t.frameCount >= s->readyFrame; break;
        case WaitKind::Seconds:
          ready = t.frameCount >= s->readyFrame && t.time + kTimeEpsilon >= s->resumeAt;
          break;
        case WaitKind::RealSeconds:
          ready = t.frameCount >= s->readyFrame && realtime() + kTimeEpsilon >= s->resumeAt;
          break;
        case WaitKind::Until: ready = t.frameCount >= s->readyFrame && (!s->predicate || s->predicate()); break;
        default: break;
      }
    }
    if (ready) Resume(s);
  }
}

void World::SweepRoutines() {
  if (routines_.empty()) return;
  for (auto& s : routines_) {
    if (!s->done && !s->killed && !RoutineOwnerLive(*s)) s->killed = true;
  }
  // Frames are destroyed here only, never while they run.
  std::vector<std::unique_ptr<RoutineSlot>> dead;
  std::erase_if(routines_, [&](std::unique_ptr<RoutineSlot>& s) {
    if ((s->done || s->killed) && !s->running) {
      // Once the owner is dead its memory may be gone, so the count is touched only while the life
      // flag is set.
      if (s->ownerLife && s->ownerLife->alive) s->owner->routineCount_ -= 1;
      dead.push_back(std::move(s));
      return true;
    }
    return false;
  });
  // Destroying a frame runs destructors of its locals, which may do anything.
  dead.clear();
}

}  // namespace eng
