// The stack protector's guard value and its failure for the Windows programs. GCC's canaries compare
// against __stack_chk_guard and call __stack_chk_fail; defined here, they keep GCC's libssp out, whose
// guard takes advapi32's random source and whose failure writes to a console a GUI program has not got.
#include <windows.h>

#include <cstdint>

extern "C" {

// A fixed value until the seed below runs, before the program's own code.
std::uintptr_t __stack_chk_guard = static_cast<std::uintptr_t>(0x2B992DDFA232ULL);

// Ends the process at once, as the system's own programs end on a broken stack cookie: nothing more
// runs on a stack that can no longer be trusted, no handler and no unwinding. Windows 8 and later
// raise a fail-fast exception that no handler sees; Windows 7 is ended with the same status.
[[noreturn]] __attribute__((no_stack_protector)) void __stack_chk_fail() {
  if (::IsProcessorFeaturePresent(PF_FASTFAIL_AVAILABLE)) {
    asm volatile("int $0x29" : : "c"(FAST_FAIL_STACK_COOKIE_CHECK_FAILURE));
  }
  constexpr UINT kStackBufferOverrun = 0xC0000409; // STATUS_STACK_BUFFER_OVERRUN
  ::TerminateProcess(::GetCurrentProcess(), kStackBufferOverrun);
  __builtin_unreachable();
}

} // extern "C"

namespace {

// Seeded as the system's C runtime seeds its cookie, from values that differ from start to start
// (the clock, the counter, the ids, the stack's place), without loading a library for a random source.
// The lowest byte is zero, so that a string copy running over a buffer stops at the canary.
__attribute__((constructor, no_stack_protector)) void SeedStackGuard() {
  FILETIME now{};
  ::GetSystemTimeAsFileTime(&now);
  LARGE_INTEGER counter{};
  ::QueryPerformanceCounter(&counter);
  std::uint64_t seed = (std::uint64_t{now.dwHighDateTime} << 32 | now.dwLowDateTime) ^
                       static_cast<std::uint64_t>(counter.QuadPart) ^ ::GetTickCount64() ^
                       (std::uint64_t{::GetCurrentProcessId()} << 32 | ::GetCurrentThreadId()) ^
                       reinterpret_cast<std::uintptr_t>(&now);
  seed ^= seed >> 32;
  const auto guard = static_cast<std::uintptr_t>(seed) & ~std::uintptr_t{0xFF};
  if (guard != 0) {
    __stack_chk_guard = guard;
  }
}

} // namespace
