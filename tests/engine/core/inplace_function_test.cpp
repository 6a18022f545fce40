/*
 * Checks the ownership and the empty state of the function wrapper. The use count of a captured
 * shared pointer tells how many copies of the callable exist at each point.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/inplace_function.h"

using engine::InplaceFunction;

TEST(InplaceFunctionTest, KeepsItsCallableAliveExactlyAsLongAsNeeded) {
  auto shared = std::make_shared<int>(41);
  {
    InplaceFunction<int()> f = [shared] { return *shared + 1; };
    // One count for the test's own pointer and one for the capture.
    EXPECT_EQ(shared.use_count(), 2);
    InplaceFunction<int()> copy = f;
    EXPECT_EQ(shared.use_count(), 3);
    InplaceFunction<int()> moved = std::move(f);
    EXPECT_EQ(shared.use_count(), 3) << "a move hands the callable over";
    EXPECT_FALSE(f);  // NOLINT(bugprone-use-after-move): a moved-from function is empty
    EXPECT_EQ(moved(), 42);
    // Assigning null destroys the held callable at once, not at the end of the scope.
    copy = nullptr;
    EXPECT_EQ(shared.use_count(), 2);
  }
  EXPECT_EQ(shared.use_count(), 1);
}

// Wrapping an empty std::function or a null function pointer must give an empty wrapper, not a
// full one that fails inside the call.
TEST(InplaceFunctionTest, EmptyFunctionsStayEmptyAndThrowWhenCalled) {
  InplaceFunction<void()> none;
  InplaceFunction<void()> fromEmptyStd = std::function<void()>{};
  void (*nullPointer)() = nullptr;
  InplaceFunction<void()> fromNullPointer = nullPointer;
  EXPECT_FALSE(none);
  EXPECT_FALSE(fromEmptyStd);
  EXPECT_FALSE(fromNullPointer);
  EXPECT_THROW(none(), std::bad_function_call);
}
