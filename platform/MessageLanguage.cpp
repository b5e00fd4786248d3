// The table language for the user's interface languages.
#include "platform/ShownMessage.h"

#include <algorithm>

namespace platform {

namespace {

char16_t Lower(char16_t unit) {
  return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
}

// The tag's subtags, lower-cased.
std::vector<std::u16string> Subtags(std::u16string_view tag) {
  std::vector<std::u16string> parts(1);
  for (const char16_t unit : tag) {
    if (unit == u'-' || unit == u'_') {
      parts.emplace_back();
    } else {
      parts.back().push_back(Lower(unit));
    }
  }
  return parts;
}

// Chinese as China and Singapore write it: the simplified script, named or implied by the region.
bool IsSimplifiedChinese(const std::vector<std::u16string>& parts) {
  if (std::find(parts.begin(), parts.end(), u"hans") != parts.end()) {
    return true;
  }
  if (std::find(parts.begin(), parts.end(), u"hant") != parts.end()) {
    return false;
  }
  return parts.size() == 1 || parts[1] == u"cn" || parts[1] == u"sg";
}

} // namespace

TMessageLanguage TableLanguageFor(std::span<const std::u16string> userLanguages) {
  for (const std::u16string& userLanguage : userLanguages) {
    const std::vector<std::u16string> parts = Subtags(userLanguage);
    if (parts[0] == u"zh" && !IsSimplifiedChinese(parts)) {
      continue;
    }
    for (const TMessageLanguage& table : kMessageLanguages) {
      if (Subtags(table.Tag)[0] == parts[0]) {
        return table;
      }
    }
  }
  return kMessageLanguages[0];
}

} // namespace platform
