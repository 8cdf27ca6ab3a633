/*
 * Loads assets by resources path or catalogue address and shares them through a cache. A load
 * finds the file for the path, looks in the cache by type and file, and runs the type's loader
 * only when both the cache and memory of earlier loads give nothing. Background requests use no
 * thread: they queue until Tick, which runs the same load and completes them in request order. All
 * state belongs to the bound AssetRun, so binding another switches cache, roots and queue
 * together, and no lock guards it.
 */
#include "engine/assets/Assets.hpp"

#include <algorithm>
#include <functional>
#include <map>
#include <string_view>
#include <utility>

#include "engine/assets/AssetCache.hpp"
#include "engine/assets/AssetPath.hpp"
#include "engine/assets/Folders.hpp"
#include "engine/log/Log.hpp"

namespace eng {

namespace {

// A load (the request itself, so that no closure is allocated per request) or other work.
struct Job {
  // One of the two is set; Tick tests `load` first and calls `work` only when it is null.
  std::shared_ptr<AssetRequest> load;
  std::function<void()> work;
};

// The values index FoundFiles::byType_, which has one element for each.
enum class Source { Resources, Catalog };

const char* describe(Source source) { return source == Source::Resources ? "resources path" : "catalogue address"; }

// Where each requested path was found, so that loading it again (a sound played once more)
// skips the file system. Forgotten when the assets folder or the catalogue roots change.
class FoundFiles {
 public:
  // Null when the path has not been found yet. The pointer leads into a map node, so it holds
  // until a later Refresh clears the maps.
  const std::filesystem::path* Find(Source source, const AssetType& type, std::string_view path) {
    Refresh();
    const auto& files = byType_[static_cast<int>(source)][&type];
    auto it = files.find(path);
    return it == files.end() ? nullptr : &it->second;
  }
  // Does not refresh by itself: call Find first, so that the entry is not added to outdated ones.
  const std::filesystem::path& Put(Source source, const AssetType& type, std::string_view path, std::filesystem::path file) {
    return byType_[static_cast<int>(source)][&type].insert_or_assign(std::string(path), std::move(file)).first->second;
  }
  // Only counts; the entries are dropped at the next Find.
  void RootsChanged() { ++rootsVersion_; }

 private:
  void Refresh() {
    const std::string& assets = folders::AssetsFolder().native();
    if (assets == assets_ && rootsVersion_ == seenVersion_) return;
    assets_ = assets;
    seenVersion_ = rootsVersion_;
    for (auto& source : byType_) source.clear();
  }
  std::string assets_;
  size_t rootsVersion_ = 0, seenVersion_ = 0;
  std::map<const AssetType*, std::map<std::string, std::filesystem::path, std::less<>>> byType_[2];
};

}  // namespace

struct detail::AssetState {
  AssetCache cache;
  std::vector<std::filesystem::path> addedRoots;
  std::vector<Job> pending;  // in request order
  std::vector<Job> running;  // the tick's jobs; its buffer is kept for the next tick
  FoundFiles found;
};

namespace {

// Returned by reference so that Bind and Rebind can change which run is used.
detail::AssetRun*& bound() {
  static detail::AssetRun* run = new detail::AssetRun();  // the process's own, kept to the end
  return run;
}

detail::AssetState& state() { return bound()->state(); }
FoundFiles& foundFiles() { return state().found; }

std::vector<std::filesystem::path> rootsOf(Source source) {
  if (source == Source::Resources) return {folders::ResourcesFolder()};
  return Assets::CatalogRoots();
}

// `quiet`: a missing file is no error (the template resolver tries two places).
Asset loadFrom(Source source, const AssetType* type, const std::string& path, bool quiet = false) {
  if (!type) return {};
  // Must come before the file search, which requires a safe path.
  if (!IsSafeAssetPath(path)) {
    LogError(type->name() + " " + describe(source) + " '" + path + "' refused: it must be relative, without \"..\"");
    return {};
  }
  const std::filesystem::path* file = foundFiles().Find(source, *type, path);
  if (!file) {
    std::filesystem::path found = FindAssetFile(rootsOf(source), path, *type);
    if (found.empty()) {
      if (!quiet) LogWarning("no " + type->name() + " at " + describe(source) + " '" + path + "'");
      return {};
    }
    // Only files that exist are remembered, so a missing one is searched for again at the next
    // load.
    file = &foundFiles().Put(source, *type, path, std::move(found));
  }
  AssetCache& cache = state().cache;
  // The key is the file, not the requested path, so a resources path and a catalogue address that
  // lead to the same file share one object.
  if (Asset cached = cache.Find(*type, file->native())) return cached;
  Asset loaded(type, type->Load(*file, path));
  // A failed load is not cached, so the next request runs the loader again.
  if (loaded) cache.Put(file->native(), loaded);
  return loaded;
}

}  // namespace

detail::AssetRun::AssetRun() : state_(std::make_unique<AssetState>()) {}
// Defined here because deleting the state needs the complete AssetState.
detail::AssetRun::~AssetRun() = default;

// Returns the run bound before, to be handed to Rebind. Destroying a run does not unbind it, so
// rebind first.
detail::AssetRun* detail::AssetRun::Bind() {
  AssetRun* before = bound();
  bound() = this;
  return before;
}

void detail::AssetRun::Rebind(AssetRun* before) { bound() = before; }

Asset Assets::LoadFromEither(const AssetType* type, const std::string& path) {
  Asset found = loadFrom(Source::Resources, type, path, true);
  // An unsafe path was already refused and logged by the first try; testing it here avoids a
  // second error. A resources file that fails to load also leads to the catalogue.
  if (!found && IsSafeAssetPath(path)) found = loadFrom(Source::Catalog, type, path, true);
  return found;
}

void Assets::ReportUnregistered(std::string_view typeName) { LogError("no asset type registered for " + std::string(typeName)); }

// Never fails here: a null type or an unsafe path shows as Failed after the tick. The queue shares
// ownership, so the load runs even if the caller drops the request.
std::shared_ptr<AssetRequest> Assets::Request(bool fromCatalog, const AssetType* type, const std::string& path) {
  auto req = std::make_shared<AssetRequest>(type, path);
  req->fromCatalog_ = fromCatalog;
  state().pending.push_back({req, nullptr});
  return req;
}

Asset Assets::Load(const AssetType* type, const std::string& path) { return loadFrom(Source::Resources, type, path); }

std::shared_ptr<AssetRequest> Assets::LoadAsync(const AssetType* type, const std::string& path) {
  return Request(false, type, path);
}

std::shared_ptr<AssetRequest> Assets::LoadAddressAsync(const AssetType* type, const std::string& address) {
  return Request(true, type, address);
}

void Assets::AddCatalogRoot(const std::filesystem::path& root) {
  auto& roots = state().addedRoots;
  // A root added twice keeps its first place in the search order.
  if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
  foundFiles().RootsChanged();
}

void Assets::ResetCatalogRoots() {
  state().addedRoots.clear();
  foundFiles().RootsChanged();
}

// Added roots come before the catalogue folder, so their files win over its files of the same
// address.
std::vector<std::filesystem::path> Assets::CatalogRoots() {
  std::vector<std::filesystem::path> roots = state().addedRoots;
  roots.push_back(folders::CatalogFolder());
  return roots;
}

bool Assets::UnloadAsset(const Asset& asset) { return state().cache.Remove(asset); }

std::shared_ptr<AsyncOperation> Assets::UnloadUnused() {
  auto op = std::make_shared<AsyncOperation>();
  Job job;
  // Queued behind earlier loads. Those finished in the same tick survive, as the tick's job list
  // still holds their requests.
  job.work = [op] {
    state().cache.RemoveUnused();
    op->Complete();
  };
  state().pending.push_back(std::move(job));
  return op;
}

size_t Assets::CachedCount() { return state().cache.size(); }

void Assets::Tick() {
  detail::AssetState& s = state();
  if (s.pending.empty()) return;
  // Requests made by completion callbacks wait for the next tick. The two lists trade buffers,
  // so steady requests allocate no list; a tick run from a job takes a list of its own.
  std::vector<Job> due;
  due.swap(s.running);
  due.swap(s.pending);
  for (Job& job : due) {
    if (AssetRequest* req = job.load.get())
      req->Finish(loadFrom(req->fromCatalog_ ? Source::Catalog : Source::Resources, req->type(), req->path()));
    else job.work();
  }
  due.clear();
  // A tick run from a job may have left a buffer here already; the larger one is kept.
  if (s.running.capacity() < due.capacity()) s.running.swap(due);
}

// Waiting requests are dropped without completing, so a holder still sees Loading and no callback
// runs. Added catalogue roots stay.
void detail::AssetRun::Clear() {
  state_->pending.clear();
  state_->cache.Clear();
  state_->found.RootsChanged();
}

void Assets::Reset() { bound()->Clear(); }

}  // namespace eng
