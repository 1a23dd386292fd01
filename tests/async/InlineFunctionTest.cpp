/*
 * Checks what the wrapper does with a callable it is given: storing, moving, clearing and calling
 * it. The first test counts live captures in an int declared outside the inner block, so the last
 * check runs after the lambdas and wrappers are gone. The others cover a capture that cannot be
 * copied and sources that hold nothing.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "async/InlineFunction.h"

namespace {

using async::InlineFunction;

// Counts the lives of a captured value, so the test sees every copy, move and destruction it makes.
struct Lives {
  int* alive;
  explicit Lives(int* counter) : alive(counter) { ++*alive; }
  Lives(const Lives& other) : alive(other.alive) { ++*alive; }
  // A moved-from object is still destroyed later, so a move counts up just as a copy does.
  Lives(Lives&& other) noexcept : alive(other.alive) { ++*alive; }
  ~Lives() { --*alive; }
};

TEST(InlineFunctionTest, SmallAndLargeCallablesRunMoveAndAreDestroyedExactlyOnce) {
  int alive = 0;
  {
    std::string seen;
    // A weak owner and a counter, as timers capture: fits in place. A kilobyte does not: from the heap.
    auto small = [life = Lives(&alive), owner = std::weak_ptr<int>(), &seen](int n) { seen += std::to_string(n); };
    // The empty braces zero the padding, so a "?" in the output would mean the kilobyte did not
    // survive the moves.
    auto large = [life = Lives(&alive), padding = std::array<char, 1024>{}, &seen](int n) {
      seen += padding[0] == 0 ? "L" + std::to_string(n) : "?";
    };
    InlineFunction<void(int)> first(std::move(small));
    InlineFunction<void(int)> second(std::move(large));
    EXPECT_EQ(alive, 4) << "the originals and the stored ones";
    InlineFunction<void(int)> moved(std::move(first));
    InlineFunction<void(int)> movedLarge;
    movedLarge = std::move(second);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(alive, 4) << "a move leaves no extra copy behind";
    moved(1);
    movedLarge(2);
    EXPECT_EQ(seen, "1L2");
    moved = nullptr;
    // Clearing the wrapper destroys its capture at once: the two original lambdas and movedLarge
    // remain.
    EXPECT_EQ(alive, 3);
  }
  EXPECT_EQ(alive, 0);
}

TEST(InlineFunctionTest, MoveOnlyCapturesAndMutableCallablesWorkThroughAConstReference) {
  auto owned = std::make_unique<int>(41);
  // The captured int keeps its value between calls, going from 41 to 42 and then 43.
  InlineFunction<int()> next([owned = std::move(owned)]() mutable { return ++*owned; });
  const auto& view = next;
  EXPECT_EQ(view(), 42);
  EXPECT_EQ(view(), 43);
}

TEST(InlineFunctionTest, EmptyInputsStayEmptyAndCallingOneThrows) {
  InlineFunction<void()> none;
  InlineFunction<void()> fromNull = nullptr;
  InlineFunction<void()> fromEmptyFunction = std::function<void()>();
  void (*nullPointer)() = nullptr;
  InlineFunction<void()> fromNullPointer = nullPointer;
  for (const auto* f : {&none, &fromNull, &fromEmptyFunction, &fromNullPointer}) {
    EXPECT_FALSE(*f);
    EXPECT_THROW((*f)(), std::bad_function_call);
  }
  InlineFunction<int(int)> fromFunction = std::function<int(int)>([](int n) { return n * 2; });
  EXPECT_EQ(fromFunction(21), 42);
}

}  // namespace
