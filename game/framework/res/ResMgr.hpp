#pragma once
// Loads assets of the engine's resources folder by path, at once or in the background, and
// keeps each in a cache keyed by path and type ("UI/Canvas_Template") with a count of its
// holders: repeated loads share one asset, and it is unloaded only when nobody holds it.
// Background loads run as routines on MonoMgr, so they carry on across scene loads.
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/assets/Assets.hpp"
#include "framework/events/Action.hpp"
#include "framework/mono/MonoMgr.hpp"
#include "framework/res/ResInfo.hpp"
#include "framework/singleton/BaseManager.hpp"

class ResMgr : public BaseManager<ResMgr> {
  friend class BaseManager<ResMgr>;

 public:
  template <class T>
  std::shared_ptr<T> Load(const std::string& path) {
    CheckTyped<T>();
    return LoadNow<T>(path, eng::AssetTypeOf<T>(), Key(path, eng::AssetTypeName<T>()));
  }

  template <class T>
  void LoadAsync(const std::string& path, Action<std::shared_ptr<T>> callBack) {
    CheckTyped<T>();
    LoadLater<T>(path, eng::AssetTypeOf<T>(), Key(path, eng::AssetTypeName<T>()), std::move(callBack));
  }
  void LoadAsync(const std::string& path, const eng::AssetType* type, Action<eng::Asset> callBack);

  template <class T>
  void UnloadAsset(const std::string& path, bool isDel = false, Action<std::shared_ptr<T>> callBack = {}, bool isSub = true) {
    CheckTyped<T>();
    Release<T>(Key(path, eng::AssetTypeName<T>()), isDel, callBack, isSub);
  }
  void UnloadAsset(const std::string& path, const eng::AssetType* type, bool isDel = false, Action<eng::Asset> callBack = {},
                   bool isSub = true);

  template <class T>
  int GetRefCount(const std::string& path) const {
    auto it = resDic.find(Key(path, eng::AssetTypeName<T>()));
    return it == resDic.end() ? 0 : it->second->refCount;
  }

  // Drops every entry nobody holds, then lets the engine free what nothing references.
  void UnloadUnusedAssets(Action<> callBack);
  // Drops every entry, then lets the engine free what nothing references.
  void ClearDic(Action<> callBack);

 private:
  ResMgr() = default;

  template <class T>
  static void CheckTyped() {
    static_assert(!std::is_same_v<T, eng::Asset>, "pass the asset type as an argument for run-time typed loads");
  }
  static std::string Key(const std::string& path, const std::string& typeName) { return path + "_" + typeName; }
  static void ReportOtherType(const std::string& key);
  static void ReportNoType(const std::string& path);

  // The entry under `key` as a ResInfo<T>; null (after an error) when it holds another type.
  template <class T>
  std::shared_ptr<ResInfo<T>> Entry(std::map<std::string, std::shared_ptr<ResInfoBase>>::iterator it);

  // T is the asset class, or eng::Asset for the run-time typed forms.
  template <class T>
  typename ResInfo<T>::Handle LoadNow(const std::string& path, const eng::AssetType* type, const std::string& key);
  template <class T>
  void LoadLater(const std::string& path, const eng::AssetType* type, const std::string& key,
                 Action<typename ResInfo<T>::Handle> callBack);
  template <class T>
  void Release(const std::string& key, bool isDel, const Action<typename ResInfo<T>::Handle>& callBack, bool isSub);
  template <class T>
  eng::Routine ReallyLoadAsync(std::string path, const eng::AssetType* type, std::string key, std::weak_ptr<ResInfo<T>> entry);
  eng::Routine ReallyUnloadUnused(Action<> callBack, bool all);

  std::map<std::string, std::shared_ptr<ResInfoBase>> resDic;
};

template <class T>
std::shared_ptr<ResInfo<T>> ResMgr::Entry(std::map<std::string, std::shared_ptr<ResInfoBase>>::iterator it) {
  auto info = std::dynamic_pointer_cast<ResInfo<T>>(it->second);
  if (!info) ReportOtherType(it->first);
  return info;
}

template <class T>
typename ResInfo<T>::Handle ResMgr::LoadNow(const std::string& path, const eng::AssetType* type, const std::string& key) {
  if (!type) ReportNoType(path);
  if (auto it = resDic.find(key); it != resDic.end()) {
    auto info = Entry<T>(it);
    if (!info) return {};
    info->AddRefCount();
    if (!info->asset) {
      // Still loading in the background (or found nothing before): finish it now.
      if (info->coroutine) MonoMgr::Instance()->StopRoutine(info->coroutine);
      info->coroutine = {};
      info->asset = ResHandle<T>::From(eng::Assets::Load(type, path));
      auto asset = info->asset;
      auto waiting = std::move(info->callBack);
      info->callBack.clear();
      for (auto& callBack : waiting) callBack(asset);
    }
    return info->asset;
  }
  auto info = std::make_shared<ResInfo<T>>();
  info->asset = ResHandle<T>::From(eng::Assets::Load(type, path));
  info->AddRefCount();
  resDic[key] = info;
  return info->asset;
}

template <class T>
void ResMgr::LoadLater(const std::string& path, const eng::AssetType* type, const std::string& key,
                       Action<typename ResInfo<T>::Handle> callBack) {
  if (!type) ReportNoType(path);
  std::shared_ptr<ResInfo<T>> info;
  if (auto it = resDic.find(key); it != resDic.end()) {
    info = Entry<T>(it);
    if (!info) return;
    info->AddRefCount();
    if (info->asset) {
      callBack(info->asset);
      return;
    }
    if (callBack) info->callBack.push_back(std::move(callBack));
    // An entry left empty by a load that found nothing would keep its callbacks waiting for
    // good: try the load again.
    if (info->coroutine.running()) return;
  } else {
    info = std::make_shared<ResInfo<T>>();
    info->AddRefCount();
    resDic[key] = info;
    if (callBack) info->callBack.push_back(std::move(callBack));
  }
  info->coroutine = MonoMgr::Instance()->StartRoutine(ReallyLoadAsync<T>(path, type, key, info));
}

template <class T>
eng::Routine ResMgr::ReallyLoadAsync(std::string path, const eng::AssetType* type, std::string key,
                                     std::weak_ptr<ResInfo<T>> entry) {
  std::shared_ptr<eng::AssetRequest> request = eng::Assets::LoadAsync(type, path);
  // A plain loop: g++ 12 mishandles a capturing lambda made inside a co_await expression.
  while (!request->isDone()) co_await eng::NextFrame();
  // Cleared (or replaced by a new load) meanwhile: the asset is not kept.
  auto it = resDic.find(key);
  std::shared_ptr<ResInfo<T>> info = entry.lock();
  if (it == resDic.end() || !info || it->second != info) co_return;
  info->asset = ResHandle<T>::From(request->asset());
  info->coroutine = {};
  if (info->refCount == 0) {
    // Every holder let go while it loaded: nobody is waiting any more.
    info->callBack.clear();
    Release<T>(key, info->isDel, {}, false);
    co_return;
  }
  auto asset = info->asset;
  auto waiting = std::move(info->callBack);
  info->callBack.clear();
  for (auto& callBack : waiting) callBack(asset);
}

template <class T>
void ResMgr::Release(const std::string& key, bool isDel, const Action<typename ResInfo<T>::Handle>& callBack, bool isSub) {
  auto it = resDic.find(key);
  if (it == resDic.end()) return;
  auto info = Entry<T>(it);
  if (!info) return;
  if (isSub) info->SubRefCount();
  info->isDel = isDel;
  if (info->asset) {
    if (info->refCount == 0 && isDel) {
      resDic.erase(it);
      eng::Assets::UnloadAsset(ResHandle<T>::ToAsset(info->asset));
    }
  } else if (callBack) {
    // The most recent registration of that callback leaves the waiting list.
    for (auto w = info->callBack.rbegin(); w != info->callBack.rend(); ++w) {
      if (*w == callBack) {
        info->callBack.erase(std::next(w).base());
        break;
      }
    }
  }
}
