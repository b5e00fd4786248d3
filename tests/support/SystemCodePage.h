// The ANSI code page the tests run under.
#pragma once

#ifdef _WIN32
#include <windows.h>
#endif

namespace testfiles {

// The ANSI code page the tests run under: the system's under Wine, Windows-1252 natively.
inline unsigned SystemCodePage() {
#ifdef _WIN32
  return ::GetACP();
#else
  return 1252;
#endif
}

} // namespace testfiles
