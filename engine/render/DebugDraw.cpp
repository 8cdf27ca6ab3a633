/*
 * Collects coloured line segments and draws them over the world. Boxes and circles are broken into
 * single lines, which are stored in the current engine's State; drawing first drops those that
 * have run out. While the switch is off nothing is added or drawn.
 */
#include "engine/render/DebugDraw.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/render/RenderContext.hpp"
#include "engine/time/Time.hpp"

namespace eng {

namespace {

struct Entry {
  Vec2 a, b;
  Color color;
  long frame;   // frame it was added in
  float until;  // unscaled time it shows until; below `time` at adding: this frame only
};

struct State {
  bool on = false;
  long prunedFrame = -1;
  std::vector<Entry> lines;
};

State& state() { return Engine::Current().Get<State>(); }  // a run's lines

// An until of 0 marks a line without a duration: it lives only in the frame it was added in, so it
// has to be added before that frame's Draw.
bool Live(const Entry& e) {
  if (e.frame == Time::frameCount()) return true;
  return Time::unscaledTime() <= e.until && e.until > 0;
}

// Works once per frame; later calls in the same frame return at once, as lines added meanwhile are
// live anyway.
void Prune(State& s) {
  if (s.prunedFrame == Time::frameCount()) return;
  s.prunedFrame = Time::frameCount();
  s.lines.erase(std::remove_if(s.lines.begin(), s.lines.end(), [](const Entry& e) { return !Live(e); }), s.lines.end());
}

}  // namespace

void DebugDraw::SetEnabled(bool on) {
  state().on = on;
  if (!on) state().lines.clear();
}

bool DebugDraw::enabled() { return state().on; }

void DebugDraw::Line(Vec2 from, Vec2 to, Color color, float duration) {
  State& s = state();
  if (!s.on) return;
  Prune(s);
  // Half a second added at time 10 shows up to and including 10.5.
  float until = duration > 0 ? Time::unscaledTime() + duration : 0;
  s.lines.push_back({from, to, color, Time::frameCount(), until});
}

void DebugDraw::Box(Rect r, Color color, float duration) {
  if (!state().on) return;
  Vec2 a{r.x, r.y}, b{r.x + r.w, r.y}, c{r.x + r.w, r.y + r.h}, d{r.x, r.y + r.h};
  Line(a, b, color, duration);
  Line(b, c, color, duration);
  Line(c, d, color, duration);
  Line(d, a, color, duration);
}

void DebugDraw::Circle(Vec2 centre, float radius, Color color, float duration) {
  if (!state().on) return;
  constexpr int kSegments = 24;
  Vec2 prev = centre + Vec2{radius, 0};
  // Steps of 15 degrees; the last one comes back to the start and closes the ring.
  for (int i = 1; i <= kSegments; ++i) {
    float t = 6.28318531f * static_cast<float>(i) / kSegments;
    Vec2 next = centre + Vec2{std::cos(t) * radius, std::sin(t) * radius};
    Line(prev, next, color, duration);
    prev = next;
  }
}

void DebugDraw::Draw(RenderContext& ctx) {
  State& s = state();
  if (!s.on) return;
  Prune(s);
  for (const Entry& e : s.lines) ctx.DrawLineWorld(e.a, e.b, e.color, 2 * ctx.pixelDensity());
}

void DebugDraw::Clear() { state().lines.clear(); }

// Does not prune, so lines that ran out since the last Prune still count.
size_t DebugDraw::lineCount() { return state().lines.size(); }

}  // namespace eng
