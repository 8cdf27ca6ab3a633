#pragma once
// Component types by name, with field tables so that scene and template files can create
// components and set their fields and references. Register in a source file:
//
//   URGE_COMPONENT(PlayerObject)
//       .Field("MoveSpeed", &PlayerObject::MoveSpeed)
//       .Field("body", &PlayerObject::body);
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/FieldShape.hpp"
#include "engine/core/Math.hpp"

namespace eng {

class Component;

template <class T>
// Whether a required field was filled: a live reference, a non-empty list of filled items,
// a non-empty text, a point that is not NaN.
bool FieldHoldsValue(const Ref<T>& ref) {
  return static_cast<bool>(ref);
}
template <class T>
bool FieldHoldsValue(const std::vector<T>& list) {
  for (const T& item : list)
    if (!FieldHoldsValue(item)) return false;
  return !list.empty();
}
inline bool FieldHoldsValue(const std::string& text) { return !text.empty(); }
// A point a scene must give starts out as NaN: any number given counts.
inline bool FieldHoldsValue(const Vec2& point) { return !std::isnan(point.x) && !std::isnan(point.y); }

struct FieldInfo {
  std::string name;
  // Sets the field from a JSON value; false with `error` filled when the value does not fit.
  std::function<bool(Component&, const Json&, BuildContext&, std::string& error)> set;
  // Set for fields a scene must fill (a mechanism's wiring): tells whether it holds a value.
  std::function<bool(const Component&)> isSet;
  // The field's kind and value for a level editor (see FieldShape).
  std::function<FieldShape(const Component&)> shape;
};

// An operation that animation events (and other data) may call by name, with an optional
// string argument.
struct MethodInfo {
  std::string name;
  std::function<void(Component&, const std::string& argument)> call;
};

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::shared_ptr<Component>()> make;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  // Null when the type has no field or operation of that name.
  const FieldInfo* FindField(std::string_view field) const;
  const MethodInfo* FindMethod(std::string_view method) const;
};

class ComponentRegistry {
 public:
  // The one registry; lives to the end of the process. Types are added at start-up (static
  // initialisers and the modules' Register) before any scene or template is read.
  static ComponentRegistry& Get();
  // A second type of a name already taken is refused with an error logged; the first stays.
  void Add(ComponentType type);
  // Null when not registered. The pointers stay valid until the next Add.
  const ComponentType* Find(std::string_view name) const;
  const ComponentType* Find(std::type_index type) const;
  // The component's own type name, else its registered name, else the compiler's type name.
  std::string NameOf(const Component& c) const;

 private:
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::vector<ComponentType> types_;
  // Every object made looks its types up: by index, not by a walk over all types.
  std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> byName_;
  std::unordered_map<std::type_index, size_t> byType_;
};

template <class T>
class ComponentDef {
 public:
  // Collects a type's fields and operations; converting it to bool registers the whole type,
  // once (URGE_COMPONENT does that in a static initialiser).
  explicit ComponentDef(std::string name) {
    type_.name = std::move(name);
    type_.type = typeid(T);
    type_.make = [] { return std::make_shared<T>(); };
  }
  // `member` may belong to T or one of its bases.
  template <class C, class F>
  ComponentDef& Field(std::string name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>, "field of an unrelated class");
    type_.fields.push_back({std::move(name),
                            [member](Component& c, const Json& v, BuildContext& ctx, std::string& err) {
                              return FieldCodec<F>::Read(v, static_cast<T&>(c).*member, ctx, err);
                            },
                            nullptr, [member](const Component& c) { return DescribeField(static_cast<const T&>(c).*member); }});
    return *this;
  }
  // A number (or point) field whose value from a file must lie within `range`.
  template <class C, class F>
  ComponentDef& Field(std::string name, F C::*member, FieldRange range) {
    Field(std::move(name), member);
    type_.fields.back().set = [member, range](Component& c, const Json& v, BuildContext& ctx, std::string& err) {
      F value = static_cast<T&>(c).*member;
      if (!FieldCodec<F>::Read(v, value, ctx, err)) return false;
      if (err = OutsideRange(value, range); !err.empty()) return false;
      static_cast<T&>(c).*member = value;
      return true;
    };
    return *this;
  }
  // A field that every object of a scene must fill: a scene whose object leaves it empty is
  // refused when it is built (templates may leave it for the scene to set).
  template <class C, class F>
  ComponentDef& Required(std::string name, F C::*member) {
    Field(std::move(name), member);
    type_.fields.back().isSet = [member](const Component& c) { return FieldHoldsValue(static_cast<const T&>(c).*member); };
    return *this;
  }
  // `method` takes no argument or one string.
  template <class C, class R, class... A>
  ComponentDef& Method(std::string name, R (C::*method)(A...)) {
    static_assert(std::is_base_of_v<C, T>, "method of an unrelated class");
    type_.methods.push_back({std::move(name), [method](Component& c, const std::string& arg) {
                               T& self = static_cast<T&>(c);
                               if constexpr (sizeof...(A) == 0) {
                                 (void)arg;
                                 (self.*method)();
                               } else {
                                 (self.*method)(arg);
                               }
                             }});
    return *this;
  }
  operator bool() {
    ComponentRegistry::Get().Add(std::move(type_));
    return true;
  }

 private:
  ComponentType type_;
};

}  // namespace eng

#define URGE_CONCAT_INNER(a, b) a##b
#define URGE_CONCAT(a, b) URGE_CONCAT_INNER(a, b)
#define URGE_COMPONENT(Type) \
  [[maybe_unused]] static const bool URGE_CONCAT(urgeRegistered_, __LINE__) = ::eng::ComponentDef<Type>(#Type)
#define URGE_COMPONENT_NAMED(Type, Name) \
  [[maybe_unused]] static const bool URGE_CONCAT(urgeRegistered_, __LINE__) = ::eng::ComponentDef<Type>(Name)
