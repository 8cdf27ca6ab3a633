#pragma once
// How a component field takes its value from a scene or template file.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"

namespace eng {

using Json = nlohmann::json;

class SceneObject;
class Component;

// State of one build from a file: where references are looked up, and the fix-ups that
// set them once every object of the file exists.
struct BuildContext {
  std::string file;                 // for messages
  std::vector<SceneObject*> roots;  // the file's root objects
  // A fix-up writes into the field it was queued for. `owner` and `field` name that field (set
  // by whoever reads a whole field), so a field read again drops what its earlier read queued.
  struct Fixup {
    std::function<void()> run;
    const void* owner = nullptr;
    const void* field = nullptr;
  };
  std::vector<Fixup> fixups;
  void AddFixup(std::function<void()> run) { fixups.push_back({std::move(run)}); }
  // Drops the fix-ups queued since `mark` (fixups.size() before a read): a read that failed
  // leaves nothing behind that writes into storage it has given up.
  void DropFixupsFrom(size_t mark) { fixups.resize(std::min(mark, fixups.size()), Fixup{}); }
  std::vector<std::string> errors;
  // Objects whose description carries an "id", for references written "#<id>".
  std::vector<std::pair<std::string, SceneObject*>> ids;
  // A path of names, first the root's, "/"-separated; "" or "." is the (first) root.
  // "#<id>" or "#<id>/Child/..." starts at the object whose description has that id.
  // Null when no object of the file is there (or the file has no root).
  SceneObject* Resolve(std::string_view path) const;
  // For templates the root is the copy itself, so paths start below it.
  bool pathsBelowRoot = false;
  // Scenes must fill every required field; template copies may be wired by their caller.
  bool checkRequired = false;
  bool unwired = false;  // a required field was left empty
  int nesting = 0;       // levels of children being built
  // Objects one scene or template copy may still make, shared with the templates it copies: a
  // template that includes itself a few times over would make millions.
  struct Budget {
    int left = kMaxBuiltObjects;
    bool spent = false;    // the build ran out; what it made is refused whole
    std::string lastFile;  // the template being copied when it ran out
  };
  static constexpr int kMaxBuiltObjects = 20000;
  Budget ownBudget;
  Budget* budget = &ownBudget;
};

// One codec per field type. Its Read sets `out` from `v` and returns true, or returns false with
// a short reason in `err` (the caller adds file, object and field) and leaves `out` as it was.
// Reads run while a file is being built; a reference only queues a fix-up in `ctx`, and a
// reference that finds nothing adds its fault to ctx.errors when the fix-ups run.
template <class T, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
  [[nodiscard]] static bool Read(const Json& v, bool& out, BuildContext&, std::string& err) {
    if (!v.is_boolean()) return err = "expected true or false", false;
    out = v.get<bool>();
    return true;
  }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  [[nodiscard]] static bool Read(const Json& v, T& out, BuildContext&, std::string& err) {
    if (!v.is_number_integer()) return err = "expected a whole number", false;
    const bool fits = v.is_number_unsigned()
                          ? v.template get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())
                          : std::in_range<T>(v.template get<std::int64_t>());
    if (!fits) return err = "a whole number out of range", false;
    out = v.get<T>();
    return true;
  }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static constexpr bool kNumbered = true;  // read from the value's number (editors offer an int)
  [[nodiscard]] static bool Read(const Json& v, T& out, BuildContext&, std::string& err) {
    if (!v.is_number_integer()) return err = "expected the number of an enumeration value", false;
    out = static_cast<T>(v.get<int>());
    return true;
  }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  [[nodiscard]] static bool Read(const Json& v, T& out, BuildContext&, std::string& err) {
    if (!v.is_number()) return err = "expected a number", false;
    const double d = v.template get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<T>::max()) return err = "a number out of range", false;
    out = static_cast<T>(d);
    return true;
  }
};

template <>
struct FieldCodec<std::string> {
  [[nodiscard]] static bool Read(const Json& v, std::string& out, BuildContext&, std::string& err) {
    if (v.is_null()) return out.clear(), true;
    if (!v.is_string()) return err = "expected a string", false;
    out = v.get<std::string>();
    return true;
  }
};

// `minCount` to `maxCount` numbers from [x, y(, z)] or {"x", "y"(, "z")} into `out`, each within
// the world's range; missing optional ones, and null items of the list, keep their value. `out`
// may be partly written on failure.
[[nodiscard]] bool ReadFloats(const Json& v, float* out, size_t minCount, size_t maxCount, std::string& err);

template <>
struct FieldCodec<Vec2> {
  [[nodiscard]] static bool Read(const Json& v, Vec2& out, BuildContext&, std::string& err) {
    float f[2] = {out.x, out.y};
    if (!ReadFloats(v, f, 2, 2, err)) return false;
    out = {f[0], f[1]};
    return true;
  }
};

template <>
struct FieldCodec<Vec3> {
  [[nodiscard]] static bool Read(const Json& v, Vec3& out, BuildContext&, std::string& err) {
    float f[3] = {out.x, out.y, 0};
    if (!ReadFloats(v, f, 2, 3, err)) return false;
    out = {f[0], f[1], f[2]};
    return true;
  }
};

// Colours as [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
  [[nodiscard]] static bool Read(const Json& v, Color& out, BuildContext&, std::string& err);
};

template <class T>
struct FieldCodec<std::vector<T>> {
  [[nodiscard]] static bool Read(const Json& v, std::vector<T>& out, BuildContext& ctx, std::string& err) {
    if (!v.is_array()) return err = "expected a list", false;
    // Fix-ups of the items point into `items`: they stay valid through the move below (the
    // buffer moves with it), and are dropped when an item fails and `items` dies.
    const size_t mark = ctx.fixups.size();
    std::vector<T> items(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
      if (!FieldCodec<T>::Read(v[i], items[i], ctx, err)) {
        ctx.DropFixupsFrom(mark);
        err = "item " + std::to_string(i) + ": " + err;
        return false;
      }
    }
    out = std::move(items);
    return true;
  }
};

// Bounds of a number field read from a file (each coordinate of a point): what the physics or
// the renderer can take. A value outside is refused, and the field keeps what it had.
struct FieldRange {
  double min;
  double max;
};
// Empty when `value` (every coordinate) lies within `range`, else why not.
std::string OutsideRange(double value, FieldRange range);
inline std::string OutsideRange(const Vec2& v, FieldRange range) {
  std::string why = OutsideRange(v.x, range);
  return why.empty() ? OutsideRange(v.y, range) : why;
}
inline std::string OutsideRange(const Vec3& v, FieldRange range) {
  std::string why = OutsideRange(v.x, range);
  if (why.empty()) why = OutsideRange(v.y, range);
  return why.empty() ? OutsideRange(v.z, range) : why;
}

// A reference to an object of the same file, by path; set after the whole file is built.
template <>
struct FieldCodec<Ref<SceneObject>> {
  [[nodiscard]] static bool Read(const Json& v, Ref<SceneObject>& out, BuildContext& ctx, std::string& err);
};

// A reference to a component of an object of the same file, by the object's path.
template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  [[nodiscard]] static bool Read(const Json& v, Ref<C>& out, BuildContext& ctx, std::string& err) {
    if (v.is_null()) return out.reset(), true;
    if (!v.is_string()) return err = "expected the path of an object", false;
    std::string path = v.get<std::string>();
    Ref<C>* target = &out;
    BuildContext* c = &ctx;
    ctx.AddFixup([target, path, c] {
      SceneObject* obj = c->Resolve(path);
      C* comp = obj ? obj->template GetComponent<C>() : nullptr;
      if (!comp) c->errors.push_back("no object with the wanted component at '" + path + "'");
      *target = Ref<C>(comp);
    });
    return true;
  }
};

}  // namespace eng
