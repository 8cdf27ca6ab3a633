#pragma once
// One entry of ResMgr's cache: the asset of type T (or, with T = eng::Asset, of a type given
// at run time), the callbacks waiting for its background load and the routine doing it.
#include <memory>
#include <vector>

#include "engine/assets/Asset.hpp"
#include "engine/core/Routine.hpp"
#include "engine/log/Log.hpp"
#include "framework/events/Action.hpp"
#include "framework/res/ResInfoBase.hpp"

// How an entry holds its asset: a typed pointer, or the engine's asset of any type.
template <class T>
struct ResHandle {
  using type = std::shared_ptr<T>;
  static type From(const eng::Asset& asset) { return asset.As<T>(); }
  static eng::Asset ToAsset(const type& asset) { return eng::Asset::Of(asset); }
};
template <>
struct ResHandle<eng::Asset> {
  using type = eng::Asset;
  static type From(const eng::Asset& asset) { return asset; }
  static eng::Asset ToAsset(const type& asset) { return asset; }
};

template <class T>
class ResInfo : public ResInfoBase {
 public:
  using Handle = typename ResHandle<T>::type;

  Handle asset;  // absent while loading, or when nothing was found
  std::vector<Action<Handle>> callBack;
  eng::RoutineHandle coroutine;  // the background load, when one runs
  bool isDel = false;

  void AddRefCount() { ++refCount; }
  void SubRefCount() {
    --refCount;
    if (refCount < 0) eng::LogError("引用计数小于0了，请检查使用和卸载是否配对执行");
  }
};
