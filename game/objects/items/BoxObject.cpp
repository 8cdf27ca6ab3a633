#include "objects/items/BoxObject.hpp"

#include "engine/log/Log.hpp"

[[maybe_unused]] static const bool registered = ItemComponent<BoxObject>("BoxObject");

namespace {

// A component as the log shows one: "<object name> (<type>)".
std::string describe(const BaseObject& c) {
  std::string type = eng::ComponentRegistry::Get().NameOf(c);
  return c.object().name() + " (" + type + ")";
}

}  // namespace

void BoxObject::ExcuteEffect(BaseObject* obj) {
  eng::Log("触发" + (obj ? describe(*obj) : std::string()) + "的攻击效果,然后播放摧毁动画");
}
