// The filling of a system message's numbered inserts.
#include "platform/MessageInserts.h"

namespace platform::details {

namespace {

bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

} // namespace

std::u16string FillMessageInserts(std::u16string_view message, std::u16string_view firstInsert) {
  std::u16string filled;
  filled.reserve(message.size() + firstInsert.size());
  std::size_t i = 0;
  while (i < message.size()) {
    const char16_t c = message[i++];
    if (c != u'%') {
      filled += c;
      continue;
    }
    if (i == message.size()) {
      break;
    }
    const char16_t next = message[i];
    if (next == u'0') {
      break;
    }
    if (!IsDigit(next)) {
      filled += next == u'n' ? std::u16string_view(u"\r\n") : std::u16string_view(&message[i], 1);
      ++i;
      continue;
    }
    // An insert's number has at most two digits.
    int number = message[i++] - u'0';
    if (i < message.size() && IsDigit(message[i])) {
      number = number * 10 + (message[i++] - u'0');
    }
    if (i < message.size() && message[i] == u'!') {
      const std::size_t close = message.find(u'!', i + 1);
      i = close == std::u16string_view::npos ? message.size() : close + 1;
    }
    if (number == 1) {
      filled += firstInsert;
    }
  }
  return filled;
}

} // namespace platform::details
