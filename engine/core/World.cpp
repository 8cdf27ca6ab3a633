/*
 * Owns the scene objects and drives component lifecycles, frame phases, routines and scene
 * switches. Activation gives a component OnCreate once, then OnEnabled, which queues it for
 * RunStarts; the per-frame hooks reach only components that are live and started. While a build is
 * open these hooks are held back, and the outermost EndBuild runs them over the finished tree.
 * Destroying runs the closing hooks at once but only marks things destroyed; EndFrame lets go of
 * them later, so raw pointers stay usable within a frame. Scenes asked for through LoadScene or
 * LoadSceneAsync are also switched in EndFrame.
 */
#include "engine/core/World.hpp"

#include <algorithm>

#include "engine/core/SceneFiles.hpp"
#include "engine/log/Log.hpp"
#include "engine/time/Time.hpp"

#include "engine/core/Engine.hpp"

namespace eng {

World& World::Get() { return Engine::Current().world(); }

// `objects_` holds the owning pointer, while the parent's children and the roots list raw ones. No
// hook runs here, because the new object has no components yet.
SceneObject* World::CreateObject(std::string name, Transform* parent) {
  auto obj = std::make_shared<SceneObject>(std::move(name));
  SceneObject* raw = obj.get();
  raw->scene_ = sceneId_;
  objects_.push_back(std::move(obj));
  if (parent) {
    raw->transform_.parent_ = parent;
    parent->children_.PushBack(&raw->transform_);
    // A child takes its parent's scene, not the current one, so an object made under a kept tree
    // also survives scene loads.
    raw->scene_ = parent->object().scene_;
    raw->activeInHierarchy_ = parent->object().activeInHierarchy_;
  } else {
    roots_.PushBack(raw);
  }
  return raw;
}

void World::Destroy(SceneObject* obj, float delay) {
  if (!obj || obj->destroyed_) return;
  if (delay > 0) {
    // Asked at time 12 with a delay of 2, the object goes in the first EndFrame at or after 14.
    // The Ref lets EndFrame drop the entry if the object is destroyed sooner.
    delayed_.push_back({Ref<SceneObject>(obj), Time::time() + delay});
    return;
  }
  // Detach first so the hooks of the dying subtree see a consistent tree.
  DestroyNow(*obj);
  // Comes after the hooks, so while they run the object still has its parent. Its descendants stay
  // linked below it until they are reclaimed.
  Reparent(*obj, nullptr);  // unlisted from its parent or the roots; a destroyed object is listed nowhere
  reclaimNeeded_ = true;
}

// Visits a copy of the child list, because hooks may add, move or destroy children meanwhile. The
// copies share `walk_` as a stack: three children take places 0 to 2, a nested walk starts at 3
// and cuts back to 3. Access is by index since nested walks can reallocate the vector. Children
// added during the walk are not visited.
template <class F>
void World::ForEachChildAsNow(SceneObject& obj, F&& visit) {
  // Nested walks stack their copies above this one and drop them before it goes on.
  size_t from = walk_.size();
  const std::vector<Transform*>& children = obj.transform_.children();
  walk_.insert(walk_.end(), children.begin(), children.end());
  size_t to = walk_.size();
  for (size_t i = from; i < to; ++i) visit(walk_[i]->object());
  walk_.resize(from);
}

// Flags go down the tree first and hooks come back up: an object is marked, then its children are
// finished, then its own components are retired. A child's hooks therefore already see the parent
// as destroyed.
void World::DestroyNow(SceneObject& obj) {
  obj.destroyed_ = true;
  ForEachChildAsNow(obj, [this](SceneObject& child) { DestroyNow(child); });
  // By index: an OnDisabled hook may add components to the dying object.
  for (size_t i = 0; i < obj.components_.size(); ++i) {
    Component* c = obj.components_[i].get();
    // A component destroyed earlier in the frame is still in the list; skipping it keeps its hooks
    // from running twice.
    if (!c->destroyed_) Retire(*c);
  }
}

// Hooks run at once, but the component stays in its lists until EndFrame, so loops over them
// remain valid.
void World::Destroy(Component* c) {
  if (!c || c->destroyed_) return;
  Retire(*c);
  reclaimNeeded_ = true;
}

// --- the one place a component's lifecycle flags change, each with its hook

void World::RunCreate(Component& c) {
  // Set before the hook, so that an activation caused by OnCreate itself does not create the
  // component again.
  c.created_ = true;
  c.OnCreate();
}

// Queued even if OnEnabled has just switched it off again, and perhaps more than once; RunStarts
// checks each entry when its turn comes.
void World::GoLive(Component& c) {
  c.live_ = true;
  c.OnEnabled();
  if (!c.started_) startQueue_.push_back(&c);
}

// Does nothing unless the component is live, which pairs each OnDisabled with an earlier
// OnEnabled. A start still queued is left there for RunStarts to pass over.
void World::GoDormant(Component& c) {
  if (!c.live_) return;
  c.live_ = false;
  c.OnDisabled();
}

// OnDisabled runs only if the component was live and OnDestroyed only if OnCreate had run, so one
// that was never activated goes without any hook.
void World::Retire(Component& c) {
  // Marked destroyed before its hooks, so they see it as gone.
  bool wasLive = c.live_;
  c.live_ = false;
  c.destroyed_ = true;
  if (wasLive) c.OnDisabled();
  if (c.created_) c.OnDestroyed();
}

namespace {
// Every object of the subtree under `top`, `top` included, without hooks.
template <class F>
void forEachInSubtree(Transform& top, F&& visit) {
  // Uses its own stack instead of recursion and takes siblings last to first, which suits callers
  // that only set a flag on each object.
  std::vector<Transform*> stack{&top};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    visit(t->object());
    for (Transform* c : t->children()) stack.push_back(c);
  }
}
}  // namespace

void World::KeepAcrossLoads(SceneObject* obj) {
  if (!obj || obj->destroyed_) return;
  // Takes the whole tree from its root, because SwitchScene looks only at roots: a child kept
  // alone would be destroyed along with its root.
  forEachInSubtree(*obj->transform_.root(), [](SceneObject& o) { o.scene_ = kKeptScene; });
}

namespace {
// Depth first, parent before children. An inactive object hides its whole subtree from the search.
SceneObject* findInTree(SceneObject& obj, std::string_view name) {
  if (!obj.activeInHierarchy() || obj.destroyed()) return nullptr;
  if (obj.name() == name) return &obj;
  for (Transform* c : obj.transform().children())
    if (SceneObject* r = findInTree(c->object(), name)) return r;
  return nullptr;
}
SceneObject* findTagInTree(SceneObject& obj, std::string_view tag) {
  if (!obj.activeInHierarchy() || obj.destroyed()) return nullptr;
  if (obj.CompareTag(tag)) return &obj;
  for (Transform* c : obj.transform().children())
    if (SceneObject* r = findTagInTree(c->object(), tag)) return r;
  return nullptr;
}
// Goes on below a match, so tagged objects nested in one another are all added.
void findAllTagsInTree(SceneObject& obj, std::string_view tag, std::vector<SceneObject*>& out) {
  if (!obj.activeInHierarchy() || obj.destroyed()) return;
  if (obj.CompareTag(tag)) out.push_back(&obj);
  for (Transform* c : obj.transform().children()) findAllTagsInTree(c->object(), tag, out);
}
}  // namespace

// "Canvas/Middle/Panel" needs an active root named Canvas and hands "Middle/Panel" to its
// transform; if that root has no active match, later roots of the same name are tried. A name
// without a slash is searched for through all the trees.
SceneObject* World::Find(std::string_view nameOrPath) const {
  size_t slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    std::string_view rootName = nameOrPath.substr(0, slash);
    for (SceneObject* r : roots_.items()) {
      if (r->name() != rootName || !r->activeInHierarchy()) continue;
      if (Transform* t = r->transform().Find(nameOrPath.substr(slash + 1)); t && t->object().activeInHierarchy())
        return &t->object();
    }
    return nullptr;
  }
  for (SceneObject* r : roots_.items())
    if (SceneObject* hit = findInTree(*r, nameOrPath)) return hit;
  return nullptr;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
  for (SceneObject* r : roots_.items())
    if (SceneObject* hit = findTagInTree(*r, tag)) return hit;
  return nullptr;
}

// Adds to `out` without clearing it first.
void World::FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const {
  for (SceneObject* r : roots_.items()) findAllTagsInTree(*r, tag, out);
}

// A null `newParent` makes the object a root, unless it is destroyed, in which case it is only
// unlisted. In its new place it becomes the last sibling, and its local placement is not touched.
void World::Reparent(SceneObject& obj, SceneObject* newParent) {
  Transform& t = obj.transform_;
  if (t.parent_) {
    t.parent_->children_.Remove(t);
  } else {
    roots_.Remove(obj);
  }
  t.parent_ = newParent ? &newParent->transform_ : nullptr;
  if (newParent) {
    newParent->transform_.children_.PushBack(&t);
    // The subtree follows its new parent's scene, so moving under a kept object keeps it too. An
    // object that becomes a root retains the scene it had.
    if (obj.scene_ != newParent->scene_) {
      int scene = newParent->scene_;
      forEachInSubtree(t, [scene](SceneObject& o) { o.scene_ = scene; });
    }
  } else if (!obj.destroyed_) {
    roots_.PushBack(&obj);
  }
  // During a build, activity is left to EndBuild, so no hook sees a half-built tree.
  if (!obj.destroyed_ && buildDepth_ == 0) RefreshActivation(obj);
}

// A transform has one slot, used for its parent's children or for the roots. Without the parent
// check, a child's place among its siblings would pass for a root index.
int World::RootIndex(const SceneObject& obj) const { return obj.transform_.parent_ ? -1 : roots_.IndexOf(obj); }

void World::MoveRootToEnd(SceneObject& obj) {
  if (obj.destroyed_ || obj.transform_.parent_) return;
  // Removal has to come first, because adding an entry that is already listed changes nothing.
  roots_.Remove(obj);
  roots_.PushBack(&obj);
}

// --- activation

void World::RefreshActivation(SceneObject& obj) {
  if (obj.destroyed_) return;
  bool parentActive = !obj.transform_.parent_ || obj.transform_.parent_->object().activeInHierarchy_;
  bool shouldBe = parentActive && obj.activeSelf_;
  // Also right for an object that is already active: Activate passes over components that are
  // created and live, so no hook repeats.
  if (shouldBe) {
    Activate(obj, parentActive);
  } else {
    Deactivate(obj);
  }
}

// Runs an object's own components before its children, each one getting OnCreate and then
// OnEnabled, so a parent is ready when its children's hooks run.
void World::Activate(SceneObject& obj, bool parentActive) {
  if (obj.destroyed_) return;
  obj.activeInHierarchy_ = parentActive && obj.activeSelf_;
  if (!obj.activeInHierarchy_) {
    // Carries the inactive state down, so descendants are marked too even when their own flags are
    // on.
    Deactivate(obj);
    return;
  }
  // Iterate by index: a hook may add components to this very object.
  for (size_t i = 0; i < obj.components_.size(); ++i) {
    Component* c = obj.components_[i].get();
    if (c->destroyed_) continue;
    if (!c->created_) {
      RunCreate(*c);
      // The hook may have destroyed or deactivated this object. That call has already dealt with
      // the subtree, so going on would wake components that should stay off.
      if (obj.destroyed_ || !obj.activeInHierarchy_) return;
    }
    // Tested again after OnCreate, which may have disabled or destroyed the component or already
    // brought it to life.
    if (c->enabled_ && !c->live_ && !c->destroyed_) {
      GoLive(*c);
      if (obj.destroyed_ || !obj.activeInHierarchy_) return;
    }
  }
  ForEachChildAsNow(obj, [this](SceneObject& child) { Activate(child, true); });
}

// The flag drops before the hooks, so OnDisabled sees the object as inactive. Branches that were
// inactive already are walked harmlessly, as GoDormant ignores components that are not live.
void World::Deactivate(SceneObject& obj) {
  obj.activeInHierarchy_ = false;
  for (size_t i = 0; i < obj.components_.size(); ++i) GoDormant(*obj.components_[i]);
  ForEachChildAsNow(obj, [this](SceneObject& child) { Deactivate(child); });
}

void World::ComponentAttached(Component& c) {
  components_.push_back(&c);
  // In a build or on an inactive object the component is only listed; Activate runs its hooks
  // later.
  if (buildDepth_ > 0) return;
  SceneObject& obj = *c.owner_;
  if (!obj.activeInHierarchy_) return;
  RunCreate(c);
  if (c.enabled_ && !c.destroyed_ && obj.activeInHierarchy_) GoLive(c);
}

// Before OnCreate has run only the flag is stored, and Activate acts on it later. The same holds
// for enabling a component on an inactive object.
void World::SetComponentEnabled(Component& c, bool on) {
  if (c.enabled_ == on || c.destroyed_) return;
  c.enabled_ = on;
  if (!c.created_) return;
  if (on && c.owner_->activeInHierarchy_ && !c.live_) {
    GoLive(c);
  } else if (!on) {
    GoDormant(c);
  }
}

// Builds nest, so each call needs its own EndBuild; a missing one would hold hooks back from then
// on.
void World::BeginBuild() { ++buildDepth_; }

void World::EndBuild(SceneObject* root) {
  // Only the outermost end activates: a template copied during another build takes the depth from
  // 1 to 2 and back to 1, and returns here. The count is already 0 when hooks run, so they may
  // start builds of their own.
  if (--buildDepth_ > 0 || !root) return;
  bool parentActive = !root->transform_.parent_ || root->transform_.parent_->object().activeInHierarchy_;
  if (parentActive && root->activeSelf_) {
    Activate(*root, true);
  } else {
    // Mark the subtree inactive without running hooks; they run at the first activation.
    forEachInSubtree(root->transform_, [](SceneObject& o) { o.activeInHierarchy_ = false; });
  }
}

// --- frame phases

void World::RunStarts() {
  // Starts may create objects whose starts run in the same pass.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i];
    // An entry may be a duplicate or have gone dormant since it was queued. A dormant one loses
    // nothing, because GoLive queues it again while it has not started.
    if (c->destroyed_ || c->started_ || !c->live_) continue;
    c->started_ = true;
    c->OnStart();
  }
  startQueue_.clear();
}

// The count is fixed beforehand, so components added by a hook wait for the next dispatch.
// Indexing survives growth of the vector, and entries destroyed meanwhile stay in place, marked,
// until EndFrame.
#define URGE_DISPATCH(hook)                                   \
  for (size_t i = 0, n = components_.size(); i < n; ++i) {    \
    Component* c = components_[i];                            \
    if (c->live_ && c->started_ && !c->destroyed_) c->hook(); \
  }

void World::RunPhysicsStep() { URGE_DISPATCH(OnPhysicsStep) }
void World::RunFrame() { URGE_DISPATCH(OnFrame) }
void World::RunAfterFrame(){URGE_DISPATCH(OnAfterFrame)}
#undef URGE_DISPATCH

// Takes over the coroutine handle, which from here on must be destroyed by hand exactly once:
// below if the host is gone or the routine ends at once, otherwise when RunRoutines or Clear drops
// the entry.
RoutineHandle World::StartRoutine(Component& host, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return {};
  auto state = std::make_shared<RoutineState>();
  if (host.destroyed_) {
    h.destroy();
    state->stopped = true;
    return RoutineHandle(state);
  }
  // Runs up to its first wait right away.
  h.resume();
  if (h.done()) {
    h.destroy();
    state->finished = true;
    return RoutineHandle(state);
  }
  // Storing the current frame keeps RunRoutines from resuming it again in the same frame.
  routines_.push_back({Ref<Component>(&host), h, state, Time::frameCount()});
  return RoutineHandle(state);
}

void World::StopRoutine(const RoutineHandle& handle) {
  // Only marks the routine; RunRoutines destroys the coroutine afterwards, so a routine can stop
  // itself while it is running.
  if (handle.state()) handle.state()->stopped = true;
}

void World::StopRoutines(Component& host) {
  for (auto& r : routines_)
    if (r.host.get() == &host) r.state->stopped = true;
}

void World::RunRoutines() {
  long frame = Time::frameCount();
  // New routines started by a resumed one are appended and wait for the next pass.
  for (size_t i = 0, n = routines_.size(); i < n; ++i) {
    RoutineEntry& r = routines_[i];
    if (r.state->stopped || r.state->finished) continue;
    if (!r.host) {
      r.state->stopped = true;
      continue;
    }
    if (r.lastResumedFrame == frame) continue;
    // A wait may leave a condition here. It is cleared before resuming, so that a later wait
    // without one is not held up by the old condition.
    auto& ready = r.handle.promise().ready;
    if (ready && !ready()) continue;
    ready = nullptr;
    r.lastResumedFrame = frame;
    // Handle and state are copied out, because the resumed code may start routines and so
    // reallocate `routines_`.
    Routine::Handle h = r.handle;
    std::shared_ptr<RoutineState> state = r.state;
    h.resume();  // may push to routines_: `r` is not used after this
    if (h.done()) state->finished = true;
  }
  // Swept after the loop, since erasing inside it would shift the indexes. A routine whose host
  // vanished before it finished is marked stopped, so its handle does not look as if it were still
  // running.
  std::erase_if(routines_, [](RoutineEntry& r) {
    bool over = r.state->stopped || r.state->finished || !r.host;
    if (over) {
      r.state->stopped = r.state->stopped || !r.state->finished;
      r.handle.destroy();
    }
    return over;
  });
}

// --- scenes

bool World::SceneExists(std::string_view name) const { return scenes::Exists(name); }

// Only records the request, and ApplyPendingScene carries it out. An unknown name returns false
// and leaves any earlier request standing.
bool World::LoadScene(std::string_view name) {
  if (!scenes::Exists(name)) {
    LogError("Scene '" + std::string(name) + "' couldn't be loaded: it is not among the game's scenes");
    return false;
  }
  pendingScene_ = std::string(name);
  // The latest request wins: background loads still on their way end without switching.
  for (auto& op : asyncLoads_) {
    // Callers may still hold the operation, so it is marked finished and superseded as well as
    // dropped from the list, and its data is released.
    op->done_ = true;
    op->superseded_ = true;
    op->data_.reset();
  }
  asyncLoads_.clear();
  return true;
}

std::shared_ptr<SceneLoadOperation> World::LoadSceneAsync(std::string_view name) {
  if (!scenes::Exists(name)) {
    LogError("Scene '" + std::string(name) + "' couldn't be loaded: it is not among the game's scenes");
    return nullptr;
  }
  auto op = std::make_shared<SceneLoadOperation>(std::string(name));
  asyncLoads_.push_back(op);
  return op;
}

bool World::LoadSceneNow(std::string_view name) {
  // Read before the switch, so a scene that cannot be read leaves the current one in place. If
  // building fails, the old scene is already gone.
  auto data = scenes::Read(name);
  if (!data) return false;
  SwitchScene(std::string(name));
  return scenes::Build(*data);
}

void World::SwitchScene(const std::string& name) {
  // Loops over a copy, since each Destroy takes its root out of the list.
  for (SceneObject* r : std::vector<SceneObject*>(roots_.items()))
    if (r->scene_ != kKeptScene) Destroy(r);
  // Objects created from now on carry the new id.
  ++sceneId_;
  sceneName_ = name;
}

void World::ApplyPendingScene() {
  // Background loads advance one stage per frame: read, build the description, then switch.
  std::shared_ptr<SceneLoadOperation> ready;
  for (auto& op : asyncLoads_) {
    if (op->done_) continue;
    // A load requested during frame 1 is read at the end of that frame, reaches 0.9 at the end of
    // frame 2 and switches at the end of frame 3.
    if (op->stage_ == 0) {
      op->data_ = scenes::Read(op->name_);
      op->stage_ = 1;
      op->progress_ = 0.5f;
    } else if (op->stage_ == 1) {
      op->stage_ = 2;
      op->progress_ = 0.9f;
    } else {
      ready = op;
    }
  }
  if (!pendingScene_.empty()) {
    std::string name = std::move(pendingScene_);
    // Emptied before loading, so a LoadScene called by a hook during the switch is kept for the
    // next frame.
    pendingScene_.clear();
    if (!LoadSceneNow(name) && sceneFailed_) sceneFailed_(name);
  } else if (ready) {
    bool built = false;
    // No data means the read failed, and the current scene then stays. `ready` shares ownership,
    // so the operation survives even if a hook's LoadScene clears the list.
    if (ready->data_) {
      SwitchScene(ready->name_);
      built = scenes::Build(*ready->data_);
    }
    ready->done_ = true;
    ready->progress_ = 1;
    if (!built && sceneFailed_) sceneFailed_(ready->name_);
  }
  std::erase_if(asyncLoads_, [](auto& op) { return op->done_; });
}

void World::EndFrame() {
  if (!delayed_.empty()) {
    float now = Time::time();
    // Due objects are collected first, because their hooks may ask for more delayed destroys while
    // erase_if is still working on the list.
    std::vector<SceneObject*> due;
    std::erase_if(delayed_, [&](DelayedDestroy& d) {
      SceneObject* t = d.target.get();
      if (!t) return true;
      if (now >= d.due) {
        due.push_back(t);
        return true;
      }
      return false;
    });
    for (SceneObject* t : due) Destroy(t);
  }
  // Comes before the reclaim, so a scene left in this frame is also let go in this frame.
  ApplyPendingScene();
  if (reclaimNeeded_) {
    reclaimNeeded_ = false;
    // The raw lists are cleaned first, because the test reads the component itself; once the
    // owners below have let go, these pointers could dangle.
    std::erase_if(components_, [](Component* c) { return c->destroyed_; });
    std::erase_if(startQueue_, [](Component* c) { return c->destroyed_; });
    for (auto& o : objects_)
      if (!o->destroyed_) std::erase_if(o->components_, [](auto& c) { return c->destroyed_; });
    std::erase_if(objects_, [](auto& o) { return o->destroyed_; });
  }
}

void World::Clear() {
  // The closing hooks run while the lists are still whole; only then is everything dropped, raw
  // lists before the owning `objects_`.
  for (SceneObject* r : std::vector<SceneObject*>(roots_.items())) Destroy(r);
  for (auto& r : routines_) r.handle.destroy();
  routines_.clear();
  delayed_.clear();
  asyncLoads_.clear();
  pendingScene_.clear();
  components_.clear();
  startQueue_.clear();
  roots_.Clear();  // before the objects go: it unmarks the ones still listed
  objects_.clear();
}

}  // namespace eng
