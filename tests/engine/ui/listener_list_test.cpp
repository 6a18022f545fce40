#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/listener_list.h"

using engine::ListenerList;

TEST(ListenerListTest, ChangesMadeWhileFiringTakeEffectAfterwards) {
  ListenerList<int> list;
  std::vector<int> heard;
  list.AddListener([&](int v) {
    heard.push_back(v);
    list.RemoveAllListeners();
    list.AddListener([&](int w) { heard.push_back(100 + w); });
  });
  list.AddListener([&](int v) { heard.push_back(10 + v); });

  list.Invoke(1);
  EXPECT_EQ(heard, (std::vector<int>{1, 11})) << "every listener of this firing runs";
  EXPECT_EQ(list.Count(), 1u);
  list.Invoke(2);
  EXPECT_EQ(heard, (std::vector<int>{1, 11, 102})) << "the clear and the addition apply from the next firing";
}

TEST(ListenerListTest, AThrowingListenerLeavesTheListUsable) {
  ListenerList<> list;
  int calls = 0;
  list.AddListener([&] {
    ++calls;
    list.AddListener([&] { ++calls; });
    throw std::runtime_error("listener failed");
  });
  EXPECT_THROW(list.Invoke(), std::runtime_error);
  EXPECT_EQ(list.Count(), 2u);
}
