#pragma once
// Frame-update hub: lets plain objects (the managers) take part in the frame, physics-step and
// after-frame calls, and hosts the framework's routines on an object that survives scene loads.
#include "framework/events/Action.hpp"
#include "framework/events/ListenerList.hpp"
#include "framework/singleton/SingletonAutoMono.hpp"

class MonoMgr : public SingletonAutoMono<MonoMgr> {
 public:
  void AddUpdateListener(const Action<>& updateFun) { updateList.Add(updateFun); }
  void RemoveUpdateListener(const Action<>& updateFun) { updateList.Remove(updateFun); }
  void AddFixedUpdateListener(const Action<>& updateFun) { fixedUpdateList.Add(updateFun); }
  void RemoveFixedUpdateListener(const Action<>& updateFun) { fixedUpdateList.Remove(updateFun); }
  void AddLateUpdateListener(const Action<>& updateFun) { lateUpdateList.Add(updateFun); }
  void RemoveLateUpdateListener(const Action<>& updateFun) { lateUpdateList.Remove(updateFun); }

  void OnFrame() override { updateList.Dispatch(); }
  void OnPhysicsStep() override { fixedUpdateList.Dispatch(); }
  void OnAfterFrame() override { lateUpdateList.Dispatch(); }

 private:
  ListenerList<> updateList;
  ListenerList<> fixedUpdateList;
  ListenerList<> lateUpdateList;
};
