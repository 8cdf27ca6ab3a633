/*
 * Forwards loads and releases whose asset type is known only at run time to the header's templates
 * with T = eng::Asset, and empties the cache in one routine that both cleanup calls share.
 */
#include "framework/res/ResMgr.hpp"

#include <vector>

void ResMgr::LoadAsync(const std::string& path, const eng::AssetType* type, Action<eng::Asset> callBack) {
  // The key needs the type's name, so a null type ends here and callBack is not run.
  if (!type) return ReportNoType(path);
  LoadLater<eng::Asset>(path, type, Key(path, type->name()), std::move(callBack));
}

void ResMgr::UnloadAsset(const std::string& path, const eng::AssetType* type, bool isDel, Action<eng::Asset> callBack,
                         bool isSub) {
  if (type) Release<eng::Asset>(Key(path, type->name()), isDel, callBack, isSub);
}

void ResMgr::UnloadUnusedAssets(Action<> callBack) {
  MonoMgr::Instance()->StartRoutine(ReallyUnloadUnused(std::move(callBack), false));
}

void ResMgr::ClearDic(Action<> callBack) { MonoMgr::Instance()->StartRoutine(ReallyUnloadUnused(std::move(callBack), true)); }

eng::Routine ResMgr::ReallyUnloadUnused(Action<> callBack, bool all) {
  // Keys are collected first because erasing inside the loop would invalidate its iterator. A
  // background load whose entry is dropped here finds it gone when it finishes and ends without
  // running its callbacks.
  std::vector<std::string> dropped;
  for (auto& [key, info] : resDic)
    if (all || info->refCount == 0) dropped.push_back(key);
  for (const std::string& key : dropped) resDic.erase(key);
  std::shared_ptr<eng::AsyncOperation> freeing = eng::Assets::UnloadUnused();
  while (!freeing->isDone()) co_await eng::NextFrame();
  callBack();
}

void ResMgr::ReportOtherType(const std::string& key) {
  eng::LogError("ResMgr: " + key + " is cached as another asset type; it cannot be handed over");
}

void ResMgr::ReportNoType(const std::string& path) { eng::LogError("ResMgr: " + path + ": no asset type registered for it"); }
