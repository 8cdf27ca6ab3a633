#pragma once
// Base of a component that makes its own scene object on first request. The object is named
// after the class and kept across scene loads; a destroyed one is replaced on the next request.
#include "engine/core/Component.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/World.hpp"

template <class T>
class SingletonAutoMono : public eng::Component {
 public:
  SingletonAutoMono() = default;

  static T* Instance() {
    if (T* live = instance.get()) return live;
    const eng::ComponentType* type = eng::ComponentRegistry::Get().Find(std::type_index(typeid(T)));
    eng::SceneObject* obj = eng::World::Get().CreateObject(type ? type->name : "SingletonAutoMono");
    T* component = obj->AddComponent<T>();
    instance = eng::Ref<T>(component);
    eng::World::Get().KeepAcrossLoads(obj);
    return component;
  }

 private:
  static inline eng::Ref<T> instance;
};
