// The environment the program is started with: the launcher's own, plus the variable that names the
// launcher to the program and to everything it starts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace launcher::start {

// The variable through which a program finds its splash: the launcher's process id, in decimal.
inline constexpr char16_t kSplashLauncherPidName[] = u"SPLASHLAUNCHER_PID";

// A process id as the variable gives it: in decimal digits.
std::u16string ProcessIdText(std::uint32_t processId);

// An environment block ("NAME=value" texts, each ended by a null, the block by one more) with the
// variable set to the value: every entry of that name, in any case of its ASCII letters, is replaced
// by one entry placed where the system's case-blind order of names puts it; the others stay as they
// are, in their order. The block may be cut short of its final null.
std::u16string EnvironmentBlockWith(std::u16string_view block, std::u16string_view name,
                                    std::u16string_view value);

} // namespace launcher::start
