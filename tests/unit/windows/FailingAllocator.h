// An operator new that a test can make fail, as when memory is exhausted.
#pragma once

#include <cstddef>

// This test program's operator new can be told to fail: the allocation after `allowed` more ones
// throws std::bad_alloc, as when memory is exhausted. Disarmed, it allocates as usual.
void FailAllocationAfter(std::size_t allowed);
void DisarmAllocationFailure();
// Whether the armed failure has been thrown.
bool AllocationFailureFired();
