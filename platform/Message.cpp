// Filling a message's inserts.
#include "platform/Message.h"

#include <algorithm>

namespace platform {

namespace {

bool IsInsertNameUnit(char16_t unit) {
  return unit >= u'a' && unit <= u'z';
}

} // namespace

std::u16string FillMessage(std::u16string_view pattern, std::span<const TMessageInsert> inserts) {
  std::u16string text;
  text.reserve(pattern.size());
  std::size_t at = 0;
  while (at < pattern.size()) {
    const std::size_t open = pattern.find(u'{', at);
    if (open == std::u16string_view::npos) {
      break;
    }
    std::size_t end = open + 1;
    while (end < pattern.size() && IsInsertNameUnit(pattern[end])) {
      ++end;
    }
    const std::u16string_view name = pattern.substr(open + 1, end - open - 1);
    const auto insert = std::find_if(inserts.begin(), inserts.end(),
                                     [&](const TMessageInsert& candidate) { return candidate.Name == name; });
    if (end == pattern.size() || pattern[end] != u'}' || name.empty() || insert == inserts.end()) {
      text.append(pattern.substr(at, open + 1 - at));
      at = open + 1;
      continue;
    }
    text.append(pattern.substr(at, open - at));
    text.append(insert->Text);
    at = end + 1;
  }
  text.append(pattern.substr(at));
  return text;
}

std::u16string EnglishText(const TMessage& message) {
  const std::string_view english = EnglishMessage(message.Id);
  return FillMessage(std::u16string(english.begin(), english.end()), message.Inserts);
}

} // namespace platform
