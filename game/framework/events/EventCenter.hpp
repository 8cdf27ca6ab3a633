#pragma once
// Event bus: callbacks registered under an event id, with or without one payload value.
// The first registration for an id fixes its payload type until the entry is cleared; using
// an entry with another payload type is logged as an error and reaches no callback.
#include <memory>
#include <unordered_map>

#include "framework/events/Action.hpp"
#include "framework/events/E_EventType.hpp"
#include "framework/events/EventInfo.hpp"
#include "framework/events/EventInfoBase.hpp"
#include "framework/singleton/BaseManager.hpp"

class EventCenter : public BaseManager<EventCenter> {
 public:
  void AddEventListener(E_EventType eventName, const Action<>& func) { Add<>(eventName, func); }
  template <class T>
  void AddEventListener(E_EventType eventName, const Action<T>& func) {
    Add<T>(eventName, func);
  }

  void RemoveEventListener(E_EventType eventName, const Action<>& func) { Remove<>(eventName, func); }
  template <class T>
  void RemoveEventListener(E_EventType eventName, const Action<T>& func) {
    Remove<T>(eventName, func);
  }

  void EventTrigger(E_EventType eventName) { Trigger<>(eventName); }
  template <class T>
  void EventTrigger(E_EventType eventName, T info) {
    Trigger<T>(eventName, info);
  }

  void Clear() { eventDic.clear(); }
  void Claer(E_EventType eventName) { eventDic.erase(eventName); }

 private:
  friend class BaseManager<EventCenter>;
  EventCenter() = default;

  // The entry of `eventName` when it has payload type T...; null when there is none, or
  // (logged) when its payload type differs.
  template <class... T>
  EventInfo<T...>* Entry(E_EventType eventName, const char* operation) {
    auto it = eventDic.find(eventName);
    if (it == eventDic.end()) return nullptr;
    auto* info = dynamic_cast<EventInfo<T...>*>(it->second.get());
    if (!info) LogPayloadMismatch(eventName, operation);
    return info;
  }

  template <class... T>
  void Add(E_EventType eventName, const Action<T...>& func) {
    if (!eventDic.contains(eventName)) {
      eventDic.emplace(eventName, std::make_unique<EventInfo<T...>>(func));
    } else if (auto* info = Entry<T...>(eventName, "AddEventListener")) {
      info->actions.Add(func);
    }
  }

  template <class... T>
  void Remove(E_EventType eventName, const Action<T...>& func) {
    if (auto* info = Entry<T...>(eventName, "RemoveEventListener")) info->actions.Remove(func);
  }

  template <class... T>
  void Trigger(E_EventType eventName, const T&... info) {
    // A callback may clear the entry; the dispatch runs over its own snapshot.
    if (auto* entry = Entry<T...>(eventName, "EventTrigger")) entry->actions.Dispatch(info...);
  }

  static void LogPayloadMismatch(E_EventType eventName, const char* operation);

  std::unordered_map<E_EventType, std::unique_ptr<EventInfoBase>> eventDic;
};
