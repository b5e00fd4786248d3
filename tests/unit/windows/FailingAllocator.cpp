// The test program's operator new and delete, with a failure that can be armed.
#include "FailingAllocator.h"

#include <cstdlib>
#include <new>
#include <optional>

namespace {

std::optional<std::size_t> AllocationsLeft;
bool FailureFired = false;

} // namespace

void FailAllocationAfter(std::size_t allowed) {
  AllocationsLeft = allowed;
  FailureFired = false;
}

void DisarmAllocationFailure() {
  AllocationsLeft.reset();
}

bool AllocationFailureFired() {
  return FailureFired;
}

void* operator new(std::size_t size) {
  if (AllocationsLeft) {
    if (*AllocationsLeft == 0) {
      AllocationsLeft.reset();
      FailureFired = true;
      throw std::bad_alloc();
    }
    --*AllocationsLeft;
  }
  if (void* memory = std::malloc(size == 0 ? 1 : size)) {
    return memory;
  }
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
  std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return ::operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void operator delete(void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}
