/*
 * Logs the use of an event with the wrong payload type, giving the operation and the numeric id.
 */
#include "framework/events/EventCenter.hpp"

#include <string>

#include "engine/log/Log.hpp"

void EventCenter::LogPayloadMismatch(E_EventType eventName, const char* operation) {
  eng::LogError(std::string("[EventCenter] ") + operation + ": 事件 " + std::to_string(static_cast<int>(eventName)) +
                " 的参数类型与它登记时的不同");
}
