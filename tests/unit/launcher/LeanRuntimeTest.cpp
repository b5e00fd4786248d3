// The launcher's own throws for the faults the library's containers find: the exception its error box
// shows, with the library's message and its numbers filled in, or the library's own exception type
// where it throws one without a message.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

struct FaultCase {
  const char* name;
  std::function<void()> fault;
  const char* message;
};

TEST(LeanRuntime, ContainerFaultsCarryTheLibrarysMessage) {
  const std::string text = "abc";
  const std::vector<int> numbers{1, 2};
  // Through a variable, so that the compiler does not see the null pointer.
  const char* volatile none = nullptr;
  const FaultCase cases[] = {
      {"position past the end", [&] { (void)text.substr(5); },
       "basic_string::substr: __pos (which is 5) > this->size() (which is 3)"},
      {"index past the end", [&] { (void)numbers.at(7); },
       "vector::_M_range_check: __n (which is 7) >= this->size() (which is 2)"},
      {"length past the maximum",
       [&] {
         std::string longer;
         longer.reserve(longer.max_size() + 1);
       },
       "basic_string::_M_create"},
      {"string from a null pointer", [&] { const std::string fromNull(none); },
       "basic_string: construction from null is not valid"},
  };
  for (const FaultCase& faultCase : cases) {
    SCOPED_TRACE(faultCase.name);
    try {
      faultCase.fault();
      ADD_FAILURE() << "no exception";
    } catch (const std::exception& error) {
      EXPECT_STREQ(error.what(), faultCase.message);
    }
  }
}

TEST(LeanRuntime, AllocationsPastTheLimitThrowTheLibrarysTypes) {
  std::allocator<int> allocator;
  // Through a variable, so that the compiler does not refuse the size itself.
  volatile std::size_t count = std::numeric_limits<std::size_t>::max() / sizeof(int);
  EXPECT_THROW((void)allocator.allocate(count), std::bad_alloc);
  count = std::numeric_limits<std::size_t>::max();
  EXPECT_THROW((void)allocator.allocate(count), std::bad_array_new_length);
}

} // namespace
