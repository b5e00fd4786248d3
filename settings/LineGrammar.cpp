#include "settings/LineGrammar.h"

#include "platform/CharSearch.h"
#include "platform/CodePage.h"
#include "strings/StringUnit.h"

namespace {

std::size_t Index(int position) {
  return static_cast<std::size_t>(position - 1);
}

bool HasBracketedPart(std::string_view Line) {
  const int open = platform::FirstCharPos('[', Line);
  return open >= 1 && platform::FirstCharPos(']', Line) > open;
}

} // namespace

std::string GetEntryName(std::string_view Line) {
  const int equals = platform::FirstCharPos('=', Line);
  return equals > 1 ? std::string(Line.substr(0, Index(equals))) : std::string();
}

std::string GetEntryValue(std::string_view Line) {
  const int equals = platform::FirstCharPos('=', Line);
  return equals > 1 ? std::string(Line.substr(Index(equals) + 1)) : std::string();
}

std::string GetSectionName(std::string_view Line) {
  if (!HasBracketedPart(Line)) {
    return {};
  }
  const int open = platform::FirstCharPos('[', Line);
  const int close = platform::FirstCharPos(']', Line);
  return std::string(Line.substr(Index(open) + 1, Index(close) - Index(open) - 1));
}

bool IsCommentLine(std::string_view Line) {
  const std::string trimmed = platform::WideToAnsi(TrimBlanksLeft(platform::AnsiToWide(Line)));
  return !trimmed.empty() && trimmed.front() == ';';
}

bool IsSectionLine(std::string_view Line) {
  return !IsCommentLine(Line) && HasBracketedPart(Line);
}

bool IsKeyLine(std::string_view Line) {
  return !IsCommentLine(Line) && ContainsText("=", Line, false);
}

bool IsEntryLine(std::string_view Line) {
  return IsSectionLine(Line) || IsKeyLine(Line);
}
