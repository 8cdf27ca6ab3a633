/*
 * Logs a message naming the touching object and changes no state.
 */
#include "objects/items/ToiletObject.hpp"

#include "engine/log/Log.hpp"

[[maybe_unused]] static const bool registered = ItemComponent<ToiletObject>("ToiletObject");

void ToiletObject::ExcuteEffect(BaseObject* obj) {
  if (obj) eng::Log(obj->object().name() + "的拾遗值归零");
}
