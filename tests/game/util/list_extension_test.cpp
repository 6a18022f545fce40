// List helpers: reordering edge cases, random picks with their single draw, and
// sorting numbers including NaN.
#include "game/util/list_extension.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/random.h"

namespace game {
namespace {

using engine::Random;

// Checks the list helpers on small lists, with the random ones made predictable by a source that
// returns a chosen index. `ScriptIndex` installs that source and notes the draw count, so `Draws`
// tells how many draws were made since; it is called again before each pick that is counted. The
// random source is global and points into the fixture, so the teardown has to detach it before the
// fixture is destroyed.
class ListExtensionTest : public ::testing::Test {
 protected:
  void TearDown() override { Random::SetSource(nullptr); }
  void ScriptIndex(int index) {
    _source = engine::ScriptedRandomSource({}, {index});
    Random::SetSource(&_source);
    _start = Random::DrawCount();
  }
  std::uint64_t Draws() const { return Random::DrawCount() - _start; }

 private:
  engine::ScriptedRandomSource _source;
  std::uint64_t _start = 0;
};

TEST_F(ListExtensionTest, FrontAndEndEdits) {
  std::vector<int> list{2, 3};
  ListExtension::AddToFront(list, 1);
  EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
  ListExtension::RemoveAtEnd(list);
  EXPECT_EQ(list, (std::vector<int>{1, 2}));
  std::vector<int> empty;
  ListExtension::RemoveAtEnd(empty);  // callers check, but it must not corrupt anything
  EXPECT_TRUE(empty.empty());
}

TEST_F(ListExtensionTest, MoveItemAtIndexToFrontOnlyForIndicesInsideAfterTheFirst) {
  const std::vector<char> start{'a', 'b', 'c', 'd'};
  // Index 0 is already in front, and 4 is the size, one past the last item. A moved item leaves
  // the others in their order.
  const std::pair<int, std::vector<char>> cases[] = {
      {2, {'c', 'a', 'b', 'd'}}, {3, {'d', 'a', 'b', 'c'}}, {0, start}, {4, start}, {-1, start}, {9, start},
  };
  for (const auto& [index, expected] : cases) {
    std::vector<char> list = start;
    ListExtension::MoveItemAtIndexToFront(list, index);
    EXPECT_EQ(list, expected) << index;
  }
}

TEST_F(ListExtensionTest, RandomPicksTakeOneIntegerDrawOrNoneWhenEmpty) {
  ScriptIndex(2);
  EXPECT_EQ(ListExtension::GetRandomItem(std::vector<int>{10, 20, 30, 40}), 30);
  EXPECT_EQ(Draws(), 1u);

  ScriptIndex(2);
  std::vector<int> list{10, 20, 30, 40};
  EXPECT_EQ(ListExtension::GetAndRemoveRandomItem(list), 30);
  EXPECT_EQ(list, (std::vector<int>{10, 20, 40}));
  EXPECT_EQ(Draws(), 1u);

  // The list is carried on from the pick before: index 1 of {10, 20, 40} removes 20, and the next
  // pick then replaces the 40 in {10, 40}.
  ScriptIndex(1);
  EXPECT_EQ(ListExtension::GetIndexOfRemovedRandomItem(list), 1);
  EXPECT_EQ(list, (std::vector<int>{10, 40}));
  EXPECT_EQ(Draws(), 1u);

  ScriptIndex(1);
  EXPECT_EQ(ListExtension::GetAndReplaceRandomItem(list, 99), 40);
  EXPECT_EQ(list, (std::vector<int>{10, 99}));
  EXPECT_EQ(Draws(), 1u);

  ScriptIndex(0);
  std::vector<int> none;
  std::vector<std::string> noTexts;
  EXPECT_EQ(ListExtension::GetRandomItem(none), 0);
  EXPECT_EQ(ListExtension::GetAndRemoveRandomItem(none), 0);
  // An empty list gives 0 as well, the same answer as removing the first item, so a caller has to
  // check for emptiness beforehand.
  EXPECT_EQ(ListExtension::GetIndexOfRemovedRandomItem(none), 0);
  EXPECT_EQ(ListExtension::GetAndReplaceRandomItem(noTexts, std::string("x")), "");
  // Replacing in an empty list does not add the new item.
  EXPECT_TRUE(noTexts.empty());
  EXPECT_EQ(Draws(), 0u);
}

TEST_F(ListExtensionTest, RandomPickReachesEveryIndex) {
  Random::InitState(99);
  const std::vector<int> list{0, 1, 2, 3, 4};
  std::vector<int> hits(list.size());
  // Each item equals its own index, so the value picked can serve as the index to count. An even
  // spread gives about 100 hits each; 50 leaves wide room for chance.
  for (int i = 0; i < 500; ++i) ++hits[static_cast<std::size_t>(ListExtension::GetRandomItem(list))];
  for (int h : hits) EXPECT_GT(h, 50);
}

TEST_F(ListExtensionTest, SortsAscendingAndDescendingWithNaNLowest) {
  // NaN compares false with every number, itself included. A plain less-than therefore gives no
  // valid sort order, and the checks below use `isnan` and compare the other items separately.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<float> floats{3, -1, nan, 2, -1};
  ListExtension::SortLowestToHighest(floats);
  ASSERT_EQ(floats.size(), 5u);
  EXPECT_TRUE(std::isnan(floats[0]));
  EXPECT_EQ(std::vector<float>(floats.begin() + 1, floats.end()), (std::vector<float>{-1, -1, 2, 3}));
  ListExtension::SortHighestToLowest(floats);
  EXPECT_EQ(std::vector<float>(floats.begin(), floats.end() - 1), (std::vector<float>{3, 2, -1, -1}));
  EXPECT_TRUE(std::isnan(floats.back()));

  std::vector<int> ints{5, 1, 4, 1};
  ListExtension::SortHighestToLowest(ints);
  EXPECT_EQ(ints, (std::vector<int>{5, 4, 1, 1}));
}

}  // namespace
}  // namespace game
