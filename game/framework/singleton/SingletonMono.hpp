#pragma once
// Base of a component placed in a scene by hand: the first one registers itself and is kept
// across scene loads; any later one removes itself (its scene object stays).
#include "engine/core/Component.hpp"
#include "engine/core/World.hpp"

template <class T>
class SingletonMono : public eng::Component {
 public:
  SingletonMono() = default;

  static T* Instance() { return instance.get(); }

 protected:
  void OnCreate() override {
    if (instance.get() && instance.get() != this) {
      eng::World::Get().Destroy(this);
      return;
    }
    instance = eng::Ref<T>(static_cast<T*>(this));
    eng::World::Get().KeepAcrossLoads(&object());
  }

 private:
  static inline eng::Ref<T> instance;
};
