#pragma once

#include <string_view>

namespace platform {

// The user's default locale comparison, as CompareStringA / CompareStringW with LOCALE_USER_DEFAULT
// and NORM_IGNORECASE as the only possible flag. True only when the locale reports the two equal
// (CSTR_EQUAL); a failed comparison is not a match.
//
// Natively the substitute is exact, or folds the ASCII letters when case is ignored.
bool LocaleBytesEqual(std::string_view a, std::string_view b, bool ignoreCase);
bool LocaleWideEqual(std::u16string_view a, std::u16string_view b, bool ignoreCase);

} // namespace platform
