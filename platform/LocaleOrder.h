#pragma once

#include <string_view>

namespace platform {

// The order of two byte strings under the user's default locale (CompareStringA with
// LOCALE_USER_DEFAULT): negative, zero or positive. Sorted lists keep their entries in this order.
//
// Natively the substitute orders by bytes, with the ASCII letters folded when case is ignored.
int LocaleBytesCompare(std::string_view a, std::string_view b, bool ignoreCase);

} // namespace platform
