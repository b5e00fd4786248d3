#pragma once

#include <string>
#include <string_view>

namespace platform {

// The user's default locale comparison, as CompareStringA / CompareStringW with LOCALE_USER_DEFAULT
// and NORM_IGNORECASE as the only possible flag. True only when the locale reports the two equal
// (CSTR_EQUAL); a failed comparison is not a match.
//
// Natively the substitute is exact, or folds the ASCII letters when case is ignored.
bool LocaleBytesEqual(std::string_view a, std::string_view b, bool ignoreCase);
bool LocaleWideEqual(std::u16string_view a, std::u16string_view b, bool ignoreCase);

// A key for the text under the same comparison: two texts that compare equal have equal keys and two
// that differ have different ones, so equal names can be found by hashing rather than by comparing
// each with every other. On Windows the locale's sort key (LCMapStringA / LCMapStringW with
// LCMAP_SORTKEY); natively the text itself, its ASCII letters folded when case is ignored.
std::string LocaleBytesKey(std::string_view text, bool ignoreCase);
std::string LocaleWideKey(std::u16string_view text, bool ignoreCase);

} // namespace platform
