#pragma once
// The world: every live game object, the frame loop, clocks, routines,
// deferred destruction and the per-world engine services.
//
// Frame order (Step):
//   time advances; Input systems; fixed steps (FixedUpdate, FixedStep
//   systems such as physics with their callbacks, fixed-step routines);
//   Start of newly enabled components; Update; routines that are due;
//   PostUpdate systems (tweens, animators, nav agents); LateUpdate; Render
//   systems (render, UI); end-of-frame routines; EndOfFrame systems (scene
//   activation); delayed and deferred destruction.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Time.h"

namespace eng {

enum class Phase { Input, FixedStep, PostUpdate, Render, EndOfFrame };
enum class FramePhase { Idle, Input, Fixed, Start, Update, Routines, PostUpdate, LateUpdate, Render, EndOfFrame };

// Per-world state of an engine module (physics world, nav mesh, ...).
class WorldService {
 public:
  virtual ~WorldService() = default;
};

struct RoutineSlot {
  std::uint64_t id = 0;
  Component* owner = nullptr;
  std::shared_ptr<LifeFlag> ownerLife;
  Routine top;
  Routine::CoHandle current;
  WaitKind kind = WaitKind::None;
  double resumeAt = 0;
  int readyFrame = 0;
  long long readyFixedStep = 0;
  std::function<bool()> predicate;
  bool done = false;
  bool killed = false;
  bool running = false;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world game code talks to. The newest world is current.
  static World& Current();
  static World* TryCurrent();
  void MakeCurrent();

  // ---- objects -------------------------------------------------------
  GameObject* CreateGameObject(std::string name, GameObject* parent = nullptr);
  // Reads empty through every handle at once; callbacks and memory release
  // happen at the end of the frame.
  void Destroy(GameObject* go);
  void Destroy(Component* c);
  void Destroy(GameObject* go, float delaySeconds);
  void DontDestroyOnLoad(GameObject* go);

  // While constructing (scene or template), components get no callbacks;
  // EndConstruction then runs Awake and OnEnable for everything built.
  void BeginConstruction();
  void EndConstruction();
  // Throws away everything built since the outermost BeginConstruction.
  void AbortConstruction();
  bool constructing() const { return constructionDepth_ > 0; }

  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  GameObject* Find(const std::string& name) const;
  GameObject* FindWithTag(const std::string& tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Component* c : components_)
      if (c->IsAlive() && (includeInactive || c->gameObject()->activeInHierarchy()))
        if (T* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (c->IsAlive() && (includeInactive || c->gameObject()->activeInHierarchy()))
        if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
  }

  // ---- frame loop ----------------------------------------------------
  void Step(float unscaledDt);
  void RunFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
  }
  // Steps frames of dt until `seconds` of unscaled time have passed.
  void RunFor(float seconds, float dt);
  FramePhase phase() const { return phase_; }

  // Engine modules hook into the frame here; lower order runs first.
  using SystemId = std::uint64_t;
  SystemId AddSystem(Phase phase, int order, std::string name, std::function<void()> tick);
  void RemoveSystem(SystemId id);

  template <class T>
  T& Service() {
    auto it = services_.find(std::type_index(typeid(T)));
    if (it != services_.end()) return static_cast<T&>(*it->second);
    auto svc = std::make_unique<T>(*this);
    T& ref = *svc;
    services_.emplace(std::type_index(typeid(T)), std::move(svc));
    serviceOrder_.push_back(std::type_index(typeid(T)));
    return ref;
  }
  template <class T>
  T* FindService() {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // ---- time ----------------------------------------------------------
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  // Real time. By default it advances by each step's dt, so headless runs
  // are deterministic; the windowed app installs a steady clock.
  void SetClock(std::shared_ptr<Clock> clock);
  const Clock& clock() const { return *clock_; }
  double realtime() const;

  // ---- routines ------------------------------------------------------
  RoutineHandle StartRoutine(Component* owner, Routine routine);
  void StopRoutine(RoutineHandle h);
  void StopRoutinesOf(Component* owner);
  int LiveRoutineCount() const;

  // Called by Component / GameObject.
  void OnComponentAttached(Component* c);
  void ActivateComponent(Component* c);   // Awake (once) and OnEnable
  void DeactivateComponent(Component* c);  // OnDisable
  void SetWait(RoutineSlot* slot, WaitKind kind, double amount, std::function<bool()> pred);

  // Objects made while the world runs go into the active scene.
  void DestroyAllNonPersistent();
  void FlushDestroyed();

 private:
  struct System {
    SystemId id;
    Phase phase;
    int order;
    std::string name;
    std::function<void()> tick;
  };

  void RunSystems(Phase p);
  void RunStarts();
  void CallOnLiveComponents(const std::vector<Component*>& list, void (Component::*callback)());
  void ResumeRoutines(WaitKind kind);
  void Resume(RoutineSlot* slot);
  bool RoutineOwnerLive(const RoutineSlot& s) const;
  void MarkDead(GameObject* go);
  void FinishDestroy(GameObject* go);
  void SweepRoutines();

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;
  // The components whose type has its own Update, FixedUpdate or LateUpdate,
  // in the order of components_.
  std::vector<Component*> updaters_, fixedUpdaters_, lateUpdaters_;
  std::vector<Component*> startQueue_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  struct DelayedDestroy {
    Handle<GameObject> target;
    double due;
  };
  std::vector<DelayedDestroy> delayed_;
  std::vector<GameObject*> constructed_;
  int constructionDepth_ = 0;

  std::vector<System> systems_;
  SystemId nextSystemId_ = 0;
  bool systemsDirty_ = false;

  std::unordered_map<std::type_index, std::unique_ptr<WorldService>> services_;
  std::vector<std::type_index> serviceOrder_;

  std::vector<std::unique_ptr<RoutineSlot>> routines_;
  std::uint64_t nextRoutineId_ = 0;

  TimeState time_;
  std::shared_ptr<Clock> clock_;
  std::shared_ptr<ManualClock> frameClock_;  // set when the clock follows dt
  double fixedAccumulator_ = 0;
  FramePhase phase_ = FramePhase::Idle;
  World* previous_ = nullptr;
  bool tearingDown_ = false;
};

// Shorthands on the current world, in the form game code expects.
inline void Destroy(GameObject* go) { World::Current().Destroy(go); }
inline void Destroy(GameObject* go, float delay) { World::Current().Destroy(go, delay); }
inline void Destroy(Component* c) { World::Current().Destroy(c); }
inline void DontDestroyOnLoad(GameObject* go) { World::Current().DontDestroyOnLoad(go); }

}  // namespace eng
