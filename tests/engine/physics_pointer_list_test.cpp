// The physics world's lists of bodies and colliders: order kept through removals, no
// duplicates, and a removal during a walk reads as a gap rather than moving the rest.
#include <gtest/gtest.h>

#include "engine/physics/PointerList.hpp"

namespace {

TEST(PointerList, KeepsTheOrderOfAddingThroughRemovalsAndAddsEachOnce) {
  int a = 0, b = 0, c = 0, d = 0;
  eng::PointerList<int> list;
  for (int* p : {&a, &b, &c, &b}) list.Add(p);
  EXPECT_EQ(list.items(), (std::vector<int*>{&a, &b, &c}));
  list.Remove(&b);
  list.Remove(&d);  // never added: nothing happens
  list.Add(&d);
  list.Add(&b);
  EXPECT_EQ(list.items(), (std::vector<int*>{&a, &c, &d, &b}));
  EXPECT_EQ(list.size(), 4u);
  EXPECT_TRUE(list.contains(&d));
  list.clear();
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(list.items().empty());
}

TEST(PointerList, OneRemovedDuringAWalkReadsAsNullUntilTheNextWalk) {
  int a = 0, b = 0, c = 0;
  eng::PointerList<int> list;
  for (int* p : {&a, &b, &c}) list.Add(p);
  std::vector<int*> seen;
  for (int* p : list.items()) {
    if (p == &a) list.Remove(&b);
    seen.push_back(p);
  }
  EXPECT_EQ(seen, (std::vector<int*>{&a, nullptr, &c}));
  EXPECT_EQ(list.items(), (std::vector<int*>{&a, &c}));
}

}  // namespace
