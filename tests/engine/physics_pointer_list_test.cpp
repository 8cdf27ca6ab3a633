// The physics world's lists of bodies and colliders: order kept through removals, no
// duplicates, and a removal reads as a null gap until the gaps are half the list.
#include <gtest/gtest.h>

#include "engine/physics/PointerList.hpp"

namespace {

// An entry keeps its own place in the list.
struct Entry {
  int slot = -1;
};
int& SlotOf(Entry& e) { return e.slot; }
using List = eng::PointerList<Entry, &SlotOf>;

std::vector<Entry*> Present(List& list) {
  std::vector<Entry*> out;
  for (Entry* p : list.items())
    if (p) out.push_back(p);
  return out;
}

TEST(PointerList, KeepsTheOrderOfAddingThroughRemovalsAndAddsEachOnce) {
  Entry a, b, c, d;
  List list;
  for (Entry* p : {&a, &b, &c, &b}) list.Add(p);
  EXPECT_EQ(list.items(), (std::vector<Entry*>{&a, &b, &c}));
  list.Remove(&b);
  list.Remove(&d);  // never added: nothing happens
  list.Add(&d);
  list.Add(&b);
  EXPECT_EQ(Present(list), (std::vector<Entry*>{&a, &c, &d, &b}));
  EXPECT_EQ(list.size(), 4u);
  EXPECT_TRUE(list.contains(&d));
  list.clear();
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(list.items().empty());
  EXPECT_FALSE(list.contains(&a)) << "a cleared list lets its entries go";
  list.Add(&a);
  EXPECT_EQ(list.items(), (std::vector<Entry*>{&a}));
}

TEST(PointerList, RemovalsLeaveNullsUntilTheyAreHalfTheListThenTheGapsClose) {
  Entry v[6];
  List list;
  for (Entry& x : v) list.Add(&x);
  std::vector<Entry*> seen;
  for (Entry* p : list.items()) {
    if (p == &v[0]) list.Remove(&v[1]);  // during a walk: the walk sees a null, nothing moves
    seen.push_back(p);
  }
  EXPECT_EQ(seen, (std::vector<Entry*>{&v[0], nullptr, &v[2], &v[3], &v[4], &v[5]}));
  list.Remove(&v[3]);
  list.Remove(&v[4]);
  EXPECT_EQ(list.items(), (std::vector<Entry*>{&v[0], nullptr, &v[2], nullptr, nullptr, &v[5]}));
  list.Remove(&v[5]);
  EXPECT_EQ(list.items(), (std::vector<Entry*>{&v[0], &v[2]}));
  list.Remove(&v[0]);
  list.Add(&v[0]);  // back at the end
  EXPECT_EQ(Present(list), (std::vector<Entry*>{&v[2], &v[0]}));
}

}  // namespace
