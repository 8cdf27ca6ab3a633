#pragma once
// Owner of every scene object: the active scene, the objects kept across scene loads, the
// per-frame dispatch of component hooks, delayed destruction, routines and scene switching.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"

namespace eng {

class SceneLoadOperation;

class World {
 public:
  // The scene id of objects kept across scene loads.
  static constexpr int kKeptScene = -1;

  // The one world; lives to the end of the process. Main thread only, like every call here.
  static World& Get();

  // --- objects
  // A new empty object, a root of the active scene or a child of `parent`.
  SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
  // Destroys at once (hooks run now, memory is reclaimed at the end of the frame), or after
  // `delay` seconds of game time.
  void Destroy(SceneObject* obj, float delay = 0);
  // Destroys one component at once (OnDisabled, OnDestroyed); null or destroyed: nothing.
  void Destroy(Component* c);
  // Keeps obj's whole root tree through later scene switches; null or destroyed: nothing.
  void KeepAcrossLoads(SceneObject* obj);

  // First active object with this name (or path "Root/Child") in hierarchy order.
  SceneObject* Find(std::string_view nameOrPath) const;
  // First active object with this tag in hierarchy order; nullptr when none.
  SceneObject* FindWithTag(std::string_view tag) const;
  // Appends every active object with this tag, in hierarchy order.
  void FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const;
  // Roots in hierarchy order: the active scene's, then the kept ones.
  const std::vector<SceneObject*>& roots() const { return roots_.items(); }
  template <class T>
  // First live component of type T among active objects, in hierarchy order; nullptr when none.
  T* FindObjectOfType() const {
    for (SceneObject* r : roots_.items()) {
      if (T* t = r->GetComponentInChildren<T>()) return t;
    }
    return nullptr;
  }

  // --- scenes
  // Name of the scene built last ("" before the first).
  const std::string& activeSceneName() const { return sceneName_; }
  // Grows by one with every scene switch.
  int activeSceneId() const { return sceneId_; }
  // True when the scenes folder has a file of this name in a known format; reads nothing.
  bool SceneExists(std::string_view name) const;
  // Switches at the end of the current frame. Unknown names are logged, nothing changes.
  bool LoadScene(std::string_view name);
  // Reads the scene over the next frames, then switches at the end of a frame. Returns
  // nullptr (and logs) for an unknown name.
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);
  // Loads a scene right now, outside the frame loop (start-up and tests).
  [[nodiscard]] bool LoadSceneNow(std::string_view name);
  // Told the name of a scene asked for with LoadScene or LoadSceneAsync whose file could not
  // be read (the old scene stays) or that was refused when built (nothing of it stays)
  // when its switch was due; the fault itself is logged.
  void SetSceneFailedHandler(std::function<void(const std::string& name)> handler) { sceneFailed_ = std::move(handler); }

  // --- frame phases, called by the main loop in this order
  // OnStart of every component that went live since the last pass; the loop runs it before
  // the physics steps and again before the frame hooks, for what the steps and contacts made.
  void RunStarts();
  void RunPhysicsStep();  // OnPhysicsStep of every live component
  void RunFrame();        // OnFrame
  // Resumes each running routine once, in start order; new ones wait for the next frame.
  void RunRoutines();
  void RunAfterFrame();  // OnAfterFrame
  void EndFrame();       // delayed destroys, scene switch, reclaiming memory

  // --- routines
  // Runs `routine` up to its first wait now, then once per frame; it ends with `host`. Prefer Component::StartRoutine.
  RoutineHandle StartRoutine(Component& host, Routine routine);
  // Stops the routine before its next resumption; an empty or finished handle: nothing.
  void StopRoutine(const RoutineHandle& handle);
  // Stops every routine hosted by `host`.
  void StopRoutines(Component& host);

  // --- internals used by SceneObject / Transform / builders
  void Reparent(SceneObject& obj, SceneObject* newParent);
  void RefreshActivation(SceneObject& obj);
  void ComponentAttached(Component& c);
  void SetComponentEnabled(Component& c, bool on);
  int RootIndex(const SceneObject& obj) const;
  void MoveRootToEnd(SceneObject& obj);
  // While building from data, new objects wait with their hooks until Activate.
  void BeginBuild();
  void EndBuild(SceneObject* root);

  // Objects held, destroyed ones included until the end of the frame.
  size_t objectCount() const { return objects_.size(); }
  // Drops everything (tests and shutdown).
  void Clear();

 private:
  friend class Engine;  // each engine has its world
  World() = default;
  void DestroyNow(SceneObject& obj);
  // The only places a component's lifecycle flags change, each with its hook.
  static void RunCreate(Component& c);
  void GoLive(Component& c);  // OnEnabled, and a place in the start queue
  static void GoDormant(Component& c);
  static void Retire(Component& c);
  // Visits obj's children as they are now, though the visits' hooks may change the tree.
  template <class F>
  void ForEachChildAsNow(SceneObject& obj, F&& visit);
  void Activate(SceneObject& obj, bool parentActive);
  void Deactivate(SceneObject& obj);
  void SwitchScene(const std::string& name);
  void ApplyPendingScene();

  std::vector<std::shared_ptr<SceneObject>> objects_;
  static int& RootSlot(SceneObject& obj) { return obj.transform_.siblingSlot_; }
  SiblingList<SceneObject, &World::RootSlot> roots_;
  std::vector<Component*> components_;
  std::vector<Component*> startQueue_;
  std::vector<Transform*> walk_;  // ForEachChildAsNow's copies, one buffer for the whole recursion
  struct DelayedDestroy {
    Ref<SceneObject> target;
    float due;
  };
  std::vector<DelayedDestroy> delayed_;
  struct RoutineEntry {
    Ref<Component> host;
    Routine::Handle handle;
    std::shared_ptr<RoutineState> state;
    long lastResumedFrame;
  };
  std::vector<RoutineEntry> routines_;
  bool reclaimNeeded_ = false;
  int buildDepth_ = 0;

  std::string sceneName_;
  int sceneId_ = 0;
  std::string pendingScene_;
  std::vector<std::shared_ptr<SceneLoadOperation>> asyncLoads_;
  std::function<void(const std::string&)> sceneFailed_;

  friend class SceneLoadOperation;
};

// Progress of a background scene load.
class SceneLoadOperation {
 public:
  // Made by World::LoadSceneAsync; poll it, or wait in a routine.
  explicit SceneLoadOperation(std::string name) : name_(std::move(name)) {}
  // True once switched, failed (the failure handler was told) or superseded.
  bool isDone() const { return done_; }
  // Done without switching: an immediate load asked for after it took its place.
  bool superseded() const { return superseded_; }
  // 0 to 1 as the load goes through reading, building and switching.
  float progress() const { return progress_; }
  const std::string& sceneName() const { return name_; }

 private:
  friend class World;
  std::string name_;
  int stage_ = 0;
  bool done_ = false;
  bool superseded_ = false;
  float progress_ = 0;
  std::shared_ptr<const struct SceneData> data_;
};

}  // namespace eng
