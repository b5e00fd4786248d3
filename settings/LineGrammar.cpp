#include "settings/LineGrammar.h"

#include "platform/CharSearch.h"
#include "platform/CodePage.h"
#include "strings/StringUnit.h"

namespace {

std::size_t Index(int position) {
  return static_cast<std::size_t>(position - 1);
}

bool HasBracketedPart(std::string_view line) {
  const int open = platform::FirstCharPos('[', line);
  return open >= 1 && platform::FirstCharPos(']', line) > open;
}

} // namespace

std::string GetEntryName(std::string_view line) {
  const int equals = platform::FirstCharPos('=', line);
  return equals > 1 ? std::string(line.substr(0, Index(equals))) : std::string();
}

std::string GetEntryValue(std::string_view line) {
  const int equals = platform::FirstCharPos('=', line);
  return equals > 1 ? std::string(line.substr(Index(equals) + 1)) : std::string();
}

std::string GetSectionName(std::string_view line) {
  if (!HasBracketedPart(line)) {
    return {};
  }
  const int open = platform::FirstCharPos('[', line);
  const int close = platform::FirstCharPos(']', line);
  return std::string(line.substr(Index(open) + 1, Index(close) - Index(open) - 1));
}

bool IsCommentLine(std::string_view line) {
  const std::string trimmed = platform::WideToAnsi(TrimBlanksLeft(platform::AnsiToWide(line)));
  return !trimmed.empty() && trimmed.front() == ';';
}

bool IsSectionLine(std::string_view line) {
  return !IsCommentLine(line) && HasBracketedPart(line);
}

bool IsKeyLine(std::string_view line) {
  return !IsCommentLine(line) && ContainsText("=", line, false);
}

bool IsEntryLine(std::string_view line) {
  return IsSectionLine(line) || IsKeyLine(line);
}
