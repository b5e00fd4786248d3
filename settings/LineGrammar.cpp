#include "settings/LineGrammar.h"

#include "strings/StringUnit.h"

namespace settings {

namespace {

std::size_t Index(int position) {
  return static_cast<std::size_t>(position - 1);
}

std::string TrimBlanksOf(std::string_view text, TLineCoding coding) {
  return LineFromWide(coding, strings::TrimBlanks(LineToWide(coding, text)));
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
  const std::string trimmed = LineFromWide(coding, strings::TrimBlanksLeft(LineToWide(coding, line)));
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

std::string PreparedSectionName(std::string_view line, TLineCoding coding) {
  return TrimBlanksOf(GetSectionName(line, coding), coding);
}

std::string PreparedKeyName(std::string_view line, TLineCoding coding) {
  return TrimBlanksOf(GetEntryName(line, coding), coding);
}

std::string PreparedValue(std::string_view line, TLineCoding coding) {
  return PreparedValueText(GetEntryValue(line, coding), coding);
}

std::string PreparedValueText(std::string_view value, TLineCoding coding) {
  return LineFromWide(coding, strings::StripQuotes(strings::TrimBlanks(LineToWide(coding, value)), u"\""));
}

bool IsBlank(std::string_view text, TLineCoding coding) {
  return TrimBlanksOf(text, coding).empty();
}

} // namespace settings
