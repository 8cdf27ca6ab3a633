#pragma once
// One event's callbacks: EventInfo<> without payload, EventInfo<T> with one value of type T.
#include "framework/events/Action.hpp"
#include "framework/events/EventInfoBase.hpp"
#include "framework/events/ListenerList.hpp"

template <class... T>
class EventInfo : public EventInfoBase {
  static_assert(sizeof...(T) <= 1, "an event carries at most one payload value");

 public:
  explicit EventInfo(const Action<T...>& first) { actions.Add(first); }

  ListenerList<T...> actions;
};
