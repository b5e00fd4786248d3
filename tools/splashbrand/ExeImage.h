#pragma once

#include "ByteReader.h"

#include <string>

namespace splashbrand {

// Why a file is no Windows program (an .exe, not a DLL), or an empty text when it is one.
std::wstring ExecutableFault(ByteView file);

} // namespace splashbrand
