#include "settings/LineGrammar.h"

#include "strings/StringUnit.h"

namespace {

std::size_t Index(int position) {
  return static_cast<std::size_t>(position - 1);
}

bool HasBracketedPart(std::string_view line, TLineCoding coding) {
  const int open = LineCharPos(coding, '[', line);
  return open >= 1 && LineCharPos(coding, ']', line) > open;
}

} // namespace

std::string GetEntryName(std::string_view line, TLineCoding coding) {
  const int equals = LineCharPos(coding, '=', line);
  return equals > 1 ? std::string(line.substr(0, Index(equals))) : std::string();
}

std::string GetEntryValue(std::string_view line, TLineCoding coding) {
  const int equals = LineCharPos(coding, '=', line);
  return equals > 1 ? std::string(line.substr(Index(equals) + 1)) : std::string();
}

std::string GetSectionName(std::string_view line, TLineCoding coding) {
  if (!HasBracketedPart(line, coding)) {
    return {};
  }
  const int open = LineCharPos(coding, '[', line);
  const int close = LineCharPos(coding, ']', line);
  return std::string(line.substr(Index(open) + 1, Index(close) - Index(open) - 1));
}

bool IsCommentLine(std::string_view line, TLineCoding coding) {
  const std::string trimmed = LineFromWide(coding, TrimBlanksLeft(LineToWide(coding, line)));
  return !trimmed.empty() && trimmed.front() == ';';
}

bool IsSectionLine(std::string_view line, TLineCoding coding) {
  return !IsCommentLine(line, coding) && HasBracketedPart(line, coding);
}

bool IsKeyLine(std::string_view line, TLineCoding coding) {
  return !IsCommentLine(line, coding) && LineHoldsEquals(coding, line);
}

bool IsEntryLine(std::string_view line, TLineCoding coding) {
  return IsSectionLine(line, coding) || IsKeyLine(line, coding);
}
