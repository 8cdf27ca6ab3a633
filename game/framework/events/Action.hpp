#pragma once
// A callback with an identity, so that the one registered can be taken out again: a method
// bound to an object is identified by both, a free function by its address, and any other
// callable by the Action made from it (copies match each other; a second Action made from
// the same lambda does not).
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

struct ActionKey {
  enum class Kind : std::uint8_t { None, Free, Member, Unique };
  Kind kind = Kind::None;
  const void* object = nullptr;
  std::array<unsigned char, 16> code{};  // bytes of the (member) function pointer, or a serial

  template <class P>
  static ActionKey Of(Kind kind, const void* object, P pointer) {
    static_assert(sizeof(P) <= sizeof(code), "unexpected size of a function pointer");
    ActionKey key;
    key.kind = kind;
    key.object = object;
    std::memcpy(key.code.data(), &pointer, sizeof(P));
    return key;
  }
  static ActionKey Unique() {
    static std::atomic<std::uint64_t> serial{0};
    return Of(Kind::Unique, nullptr, ++serial);
  }

  bool operator==(const ActionKey&) const = default;
};

template <class... Args>
class Action {
 public:
  using FreeFunction = void (*)(Args...);

  Action() = default;

  // Any callable; a plain function keeps its address as identity. Implicit, so that a
  // lambda or a function can be passed where an Action is asked for.
  template <class F>
  requires(!std::is_same_v<std::decay_t<F>, Action> && std::is_invocable_v<std::decay_t<F>&, Args...>) Action(F&& callable) {
    if constexpr (std::is_same_v<std::decay_t<F>, FreeFunction>)
      key = ActionKey::Of(ActionKey::Kind::Free, nullptr, static_cast<FreeFunction>(callable));
    else key = ActionKey::Unique();
    fn = std::forward<F>(callable);
  }

  template <class Obj, class Method>
  requires std::is_member_function_pointer_v<Method> && std::is_invocable_v<Method, Obj*, Args...>
  static Action Bind(Obj* object, Method method) {
    Action a;
    a.fn = [object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); };
    a.key = ActionKey::Of(ActionKey::Kind::Member, static_cast<const void*>(object), method);
    return a;
  }

  static Action From(FreeFunction function) { return Action(function); }

  void operator()(Args... args) const {
    if (fn) fn(std::forward<Args>(args)...);
  }
  explicit operator bool() const { return static_cast<bool>(fn); }

  // Same identity: the same method on the same object, the same function, or copies.
  bool operator==(const Action& other) const { return key == other.key; }

 private:
  std::function<void(Args...)> fn;
  ActionKey key;
};
