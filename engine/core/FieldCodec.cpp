/*
 * Turns JSON values into component fields and refuses, with a message in err, those that do not
 * fit. Numbers, points and colours are converted at once, while a reference to an object is only
 * noted as a path and looked up later by a fixup through BuildContext::Resolve. A bad path
 * therefore shows up in the context's errors and not in the result of Read.
 */
#include "engine/core/FieldCodec.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/JsonValue.hpp"

#include "engine/core/SceneObject.hpp"

namespace eng {

SceneObject* BuildContext::Resolve(std::string_view path) const {
  if (path.empty() || path == ".") return roots.empty() ? nullptr : roots.front();
  if (path.front() == '#') {
    size_t slash = path.find('/');
    // For "#door/handle" the slash is at 5, so the id is the 4 characters "door" and "handle" is
    // searched below that object.
    std::string_view id = path.substr(1, slash == std::string_view::npos ? std::string_view::npos : slash - 1);
    for (auto& [key, obj] : ids) {
      if (key != id) continue;
      if (slash == std::string_view::npos) return obj;
      Transform* t = obj->transform().Find(path.substr(slash + 1));
      return t ? &t->object() : nullptr;
    }
    return nullptr;
  }
  if (roots.empty()) return nullptr;
  // Here "Body/Arm" is searched below the first root; otherwise "Body" must itself be the name of
  // a root.
  if (pathsBelowRoot) {
    Transform* t = roots.front()->transform().Find(path);
    return t ? &t->object() : nullptr;
  }
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (SceneObject* r : roots) {
    if (r->name() != head) continue;
    if (slash == std::string_view::npos) return r;
    // Roots may share a name: when the rest of the path is not below this one, the next is tried.
    if (Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->object();
  }
  return nullptr;
}

namespace {
// Points, sizes and offsets go to the physics and the renderer: finite and within the world.
bool ToWorldFloat(const Json& v, float& out) {
  return ToFiniteFloat(v, out) && std::fabs(out) <= static_cast<float>(kMaxWorldUnits);
}
}  // namespace

// An object needs its first minCount keys; a later one may be absent and leaves its float
// untouched, so with counts 2 and 3 {"x":1,"y":2} keeps out[2]. There are three key names, so
// maxCount must not exceed 3.
bool ReadFloats(const Json& v, float* out, size_t minCount, size_t maxCount, std::string& err) {
  if (v.is_object()) {
    const char* keys[] = {"x", "y", "z"};
    for (size_t i = 0; i < maxCount; ++i) {
      auto it = v.find(keys[i]);
      if (it == v.end()) {
        if (i < minCount) return err = std::string("missing ") + keys[i], false;
        continue;
      }
      if (!it->is_number()) return err = std::string(keys[i]) + " is not a number", false;
      if (!ToWorldFloat(*it, out[i])) return err = std::string(keys[i]) + " is beyond the world's range", false;
    }
    return true;
  }
  if (!v.is_array() || v.size() < minCount || v.size() > maxCount)
    return err = "expected a list of " + std::to_string(minCount) +
                 (minCount == maxCount ? "" : " or " + std::to_string(maxCount)) + " numbers",
           false;
  for (size_t i = 0; i < v.size(); ++i) {
    if (v[i].is_null()) continue;  // a half a map left unset keeps what the template gave it
    if (!v[i].is_number()) return err = "expected numbers", false;
    if (!ToWorldFloat(v[i], out[i])) return err = "a number beyond the world's range", false;
  }
  return true;
}

namespace {
std::string shortNumber(double d) {
  // Whole numbers are written in full, 100000 rather than 1e+05; the 1e15 limit keeps the cast
  // within long long.
  if (d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
  // The fields are floats: their shortest form, 1e+30 rather than 1.0000000150474662e+30.
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<float>(d));
  return ec == std::errc() ? std::string(buf, end) : std::string("?");
}
}  // namespace

// An empty result means the value is in range, both ends included. NaN fails both comparisons and
// is reported as outside.
std::string OutsideRange(double value, FieldRange range) {
  if (value >= range.min && value <= range.max) return {};
  return shortNumber(value) + " is outside " + shortNumber(range.min) + " to " + shortNumber(range.max);
}

bool FieldCodec<Color>::Read(const Json& v, Color& out, BuildContext&, std::string& err) {
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    if (s.size() > 0 && s[0] == '#') s = s.substr(1);
    if (s.size() != 6 && s.size() != 8) return err = "expected #rrggbb or #rrggbbaa", false;
    char* end = nullptr;
    unsigned long n = std::strtoul(s.c_str(), &end, 16);
    if (*end) return err = "bad colour digits", false;
    // Six digits get an opaque alpha, so both forms unpack alike: ff8000 becomes ff8000ff, giving
    // 1, 0.502, 0, 1.
    if (s.size() == 6) n = (n << 8) | 0xff;
    out = {((n >> 24) & 0xff) / 255.f, ((n >> 16) & 0xff) / 255.f, ((n >> 8) & 0xff) / 255.f, (n & 0xff) / 255.f};
    return true;
  }
  float f[4] = {1, 1, 1, 1};
  if (!v.is_array() || v.size() < 3 || v.size() > 4) return err = "expected [r, g, b] or [r, g, b, a]", false;
  for (size_t i = 0; i < v.size(); ++i) {
    if (v[i].is_null()) continue;  // a half a map left unset keeps what the template gave it
    if (!v[i].is_number()) return err = "expected numbers", false;
    if (!ToFiniteFloat(v[i], f[i])) return err = "a number out of range", false;
  }
  out = {f[0], f[1], f[2], f[3]};
  return true;
}

bool FieldCodec<Ref<SceneObject>>::Read(const Json& v, Ref<SceneObject>& out, BuildContext& ctx, std::string& err) {
  if (v.is_null()) return out.reset(), true;
  if (!v.is_string()) return err = "expected the path of an object", false;
  std::string path = v.get<std::string>();
  Ref<SceneObject>* target = &out;
  BuildContext* c = &ctx;
  // The object may not be built yet, so the lookup waits. The field and the context are held by
  // plain pointer and must stay in place until the fixup runs.
  ctx.AddFixup([target, path, c] {
    SceneObject* obj = c->Resolve(path);
    if (!obj) c->errors.push_back("no object at '" + path + "'");
    *target = Ref<SceneObject>(obj);
  });
  return true;
}

}  // namespace eng
