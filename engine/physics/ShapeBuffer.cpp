/*
 * Turns outlines, circles and chains into Box2D shapes, refusing those too small or flat to use.
 * Polygons go through AddPolygon, which hands a small convex outline straight to AddConvex and
 * cuts anything else into triangles that take the same path. Results pile up in polygons_ until
 * Clear, while the circle and the chain are single slots that a new call replaces. The working
 * vectors are members, so their memory is kept from call to call.
 */
#include "engine/physics/ShapeBuffer.hpp"

#include <box2d/b2_settings.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Twice the signed area of triangle o, a, b: positive for a left turn at a, negative for a right
// turn, 0 when the points are in line.
float cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Shoelace sum, positive for a counter-clockwise ring: the unit square (0,0), (1,0), (1,1), (0,1)
// gives 1, and -1 in reverse order.
float signedArea(const b2Vec2* p, int n) {
  float a = 0;
  for (int i = 0; i < n; ++i) {
    const b2Vec2& u = p[i];
    const b2Vec2& v = p[(i + 1) % n];
    a += u.x * v.y - v.x * u.y;
  }
  return a * 0.5f;
}

bool isConvex(const b2Vec2* p, int n) {
  int sign = 0;
  for (int i = 0; i < n; ++i) {
    float c = cross(p[i], p[(i + 1) % n], p[(i + 2) % n]);
    // Nearly straight corners have no reliable sign, so they don't count for either side.
    if (std::fabs(c) < 1e-9f) continue;
    int s = c > 0 ? 1 : -1;
    if (sign == 0) sign = s;
    else if (s != sign) return false;
  }
  return true;
}

// Needs a, b, c counter-clockwise; a point on an edge counts as inside.
bool inTriangle(b2Vec2 p, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
  return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// In square units: a 0.003 by 0.003 square has an area of 0.000009 and is refused.
constexpr float kMinArea = 1e-5f;

}  // namespace

void ShapeBuffer::Clear() {
  polygons_.clear();
  hasCircle_ = false;
  chain_.clear();
  chainLoop_ = false;
}

bool ShapeBuffer::AddConvex(const b2Vec2* points, int count) {
  // The upper limit is the size of the stack arrays below.
  if (count < 3 || count > 64) return false;
  // Convex hull (monotone chain) with near points merged, as Box2D would do, so that a shape
  // Box2D would reject is refused here instead.
  b2Vec2 sorted[64];
  std::copy(points, points + count, sorted);
  // The hull passes need the points ordered by x, then y; this is also why callers may give them
  // in any order.
  std::sort(sorted, sorted + count, [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  b2Vec2 hull[130];
  int k = 0;
  for (int i = 0; i < count; ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], sorted[i]) <= 0) --k;
    hull[k++] = sorted[i];
  }
  // The way back builds the upper side. Starting `lower` at k + 1 stops it from popping points of
  // the finished lower side.
  for (int i = count - 2, lower = k + 1; i >= 0; --i) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], sorted[i]) <= 0) --k;
    hull[k++] = sorted[i];
  }
  int n = k - 1;  // the last point repeats the first
  b2Vec2 welded[64];
  int m = 0;
  const float weld = 0.5f * b2_linearSlop;
  for (int i = 0; i < n; ++i) {
    // Compares with the last kept point, not the last seen one, so a run of tiny steps can't slip
    // through as a whole.
    if (m > 0 && b2DistanceSquared(hull[i], welded[m - 1]) < weld * weld) continue;
    welded[m++] = hull[i];
  }
  // The ring closes on itself, so the last point must also be clear of the first.
  if (m > 1 && b2DistanceSquared(welded[0], welded[m - 1]) < weld * weld) --m;
  if (m < 3 || m > b2_maxPolygonVertices) return false;
  if (std::fabs(signedArea(welded, m)) < kMinArea) return false;
  b2PolygonShape shape;
  shape.Set(welded, m);
  polygons_.push_back(shape);
  return true;
}

bool ShapeBuffer::AddPolygon(const b2Vec2* points, int count) {
  if (count < 3) return false;
  work_.assign(points, points + count);
  // Some outlines repeat their first point at the end; that copy would make an edge without
  // length.
  if (work_.size() > 1 && b2DistanceSquared(work_.front(), work_.back()) < b2_linearSlop * b2_linearSlop) work_.pop_back();
  int n = static_cast<int>(work_.size());
  if (n < 3) return false;
  if (n <= b2_maxPolygonVertices && isConvex(work_.data(), n)) return AddConvex(work_.data(), n);
  // Ear clipping on a counter-clockwise ring.
  if (signedArea(work_.data(), n) < 0) std::reverse(work_.begin(), work_.end());
  ring_.resize(n);
  for (int i = 0; i < n; ++i) ring_[i] = i;
  bool any = false;
  int guard = 0;
  // A pass cuts one corner or ends the loop. A ring of 6 takes 3 passes and leaves 3 corners for
  // the code below, 4 triangles in all.
  while (ring_.size() > 3 && guard < 4 * n) {
    bool cut = false;
    int r = static_cast<int>(ring_.size());
    for (int i = 0; i < r; ++i) {
      b2Vec2 a = work_[ring_[(i + r - 1) % r]], b = work_[ring_[i]], c = work_[ring_[(i + 1) % r]];
      if (cross(a, b, c) <= 0) continue;  // reflex corner
      bool blocked = false;
      for (int j = 0; j < r && !blocked; ++j) {
        int idx = ring_[j];
        // The ear's own corners lie on its edge and would block it.
        if (j == i || j == (i + r - 1) % r || j == (i + 1) % r) continue;
        blocked = inTriangle(work_[idx], a, b, c);
      }
      if (blocked) continue;
      b2Vec2 tri[3] = {a, b, c};
      // A sliver that AddConvex refuses is still taken off the ring, so cutting goes on; `any`
      // only records whether some triangle was kept.
      any |= AddConvex(tri, 3);
      ring_.erase(ring_.begin() + i);
      cut = true;
      // The erase shifted the ring and made `r` stale, so the search starts over.
      break;
    }
    if (!cut) break;  // not a simple polygon: keep what was cut
    ++guard;
  }
  if (ring_.size() == 3) {
    b2Vec2 tri[3] = {work_[ring_[0]], work_[ring_[1]], work_[ring_[2]]};
    any |= AddConvex(tri, 3);
  }
  return any;
}

// The offset is added before the frame is applied, so it is scaled and rotated too. The result is
// overwritten by the next call.
const std::vector<b2Vec2>& ShapeBuffer::Place(const std::vector<Vec2>& points, Vec2 offset, const Affine2& frame) {
  placed_.clear();
  for (Vec2 p : points) {
    Vec2 q = frame.Apply(p + offset);
    placed_.emplace_back(q.x, q.y);
  }
  return placed_;
}

bool ShapeBuffer::SetCircle(b2Vec2 center, float radius) {
  // Written as a negated test so that NaN, which fails every comparison, is refused too.
  if (!(radius > b2_linearSlop)) return false;
  circle_ = b2CircleShape();
  circle_.m_p = center;
  circle_.m_radius = radius;
  hasCircle_ = true;
  return true;
}

// The old chain is dropped even when the new one is refused.
bool ShapeBuffer::SetChain(const b2Vec2* points, int count, bool loop) {
  chain_.clear();
  for (int i = 0; i < count; ++i) {
    // Box2D asserts that neighbouring chain points are more than b2_linearSlop apart.
    if (!chain_.empty() && b2DistanceSquared(points[i], chain_.back()) <= b2_linearSlop * b2_linearSlop) continue;
    chain_.push_back(points[i]);
  }
  if (loop && chain_.size() > 1 && b2DistanceSquared(chain_.front(), chain_.back()) <= b2_linearSlop * b2_linearSlop)
    chain_.pop_back();
  if (chain_.size() < (loop ? 3u : 2u)) {
    chain_.clear();
    return false;
  }
  chainLoop_ = loop;
  return true;
}

namespace {
bool near(const b2Vec2& v, float limit) { return std::fabs(v.x) <= limit && std::fabs(v.y) <= limit; }  // false for NaN
}  // namespace

// Tests x and y separately, so the limit is a square around the origin; an empty buffer passes.
bool ShapeBuffer::WithinRange(float limit) const {
  for (const b2PolygonShape& p : polygons_)
    for (int i = 0; i < p.m_count; ++i)
      if (!near(p.m_vertices[i], limit)) return false;
  if (hasCircle_ && !(near(circle_.m_p, limit) && circle_.m_radius >= 0 && circle_.m_radius <= limit)) return false;
  for (const b2Vec2& v : chain_)
    if (!near(v, limit)) return false;
  return true;
}

}  // namespace eng
