#pragma once

namespace platform {

// Loads DLLs named without a path from the system folder only, never from the executable's folder,
// which holds files the user put there. Does nothing on systems without SetDefaultDllDirectories.
void RestrictDllSearchToSystem();

} // namespace platform
