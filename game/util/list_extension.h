// Small operations on lists (std::vector) used by the score history, the
// cross-promotion list and random picks.
//
// The random picks draw from engine::Random: exactly one integer draw in
// [0, count) for a non-empty list and none for an empty one, which yields the
// item type's default value (T{}: 0, an empty text, a null handle).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/random.h"

namespace game {

class ListExtension {
 public:
  template <class T>
  static void AddToFront(std::vector<T>& list, T item) {
    list.insert(list.begin(), std::move(item));
  }

  // Drops the last item. Callers check for emptiness first; an empty list is
  // left alone rather than corrupting memory.
  template <class T>
  static void RemoveAtEnd(std::vector<T>& list) {
    if (!list.empty()) list.pop_back();
  }

  // Only 0 < index < count moves anything; every other index is ignored.
  template <class T>
  static void MoveItemAtIndexToFront(std::vector<T>& list, int index) {
    if (index <= 0 || static_cast<std::size_t>(index) >= list.size()) return;
    auto it = list.begin() + index;
    std::rotate(list.begin(), it, it + 1);
  }

  template <class T>
  static T GetRandomItem(const std::vector<T>& list) {
    if (list.empty()) return T{};
    return list[DrawIndex(list.size())];
  }

  template <class T>
  static T GetAndRemoveRandomItem(std::vector<T>& list) {
    if (list.empty()) return T{};
    std::size_t index = DrawIndex(list.size());
    T item = std::move(list[index]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    return item;
  }

  // Removes a random item and returns where it was; 0 for an empty list.
  template <class T>
  static int GetIndexOfRemovedRandomItem(std::vector<T>& list) {
    if (list.empty()) return 0;
    std::size_t index = DrawIndex(list.size());
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    return static_cast<int>(index);
  }

  // Returns a random item and stores itemToReplace in its place; an empty list
  // stays empty and gives the default value.
  template <class T>
  static T GetAndReplaceRandomItem(std::vector<T>& list, T itemToReplace) {
    if (list.empty()) return T{};
    std::size_t index = DrawIndex(list.size());
    return std::exchange(list[index], std::move(itemToReplace));
  }

  // Ascending. A NaN among floats sorts before every number.
  template <class T>
    requires std::is_arithmetic_v<T>
  static void SortLowestToHighest(std::vector<T>& list) {
    std::sort(list.begin(), list.end(), NumberLess<T>);
  }

  // Ascending, then the whole list reversed.
  template <class T>
    requires std::is_arithmetic_v<T>
  static void SortHighestToLowest(std::vector<T>& list) {
    SortLowestToHighest(list);
    std::reverse(list.begin(), list.end());
  }

 private:
  static std::size_t DrawIndex(std::size_t count) {
    return static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(count)));
  }

  // A strict weak order even with NaN, which plain < is not (sorting with it
  // would be undefined).
  template <class T>
  static bool NumberLess(T a, T b) {
    if constexpr (std::is_floating_point_v<T>) {
      return a < b || (std::isnan(a) && !std::isnan(b));
    } else {
      return a < b;
    }
  }
};

}  // namespace game
