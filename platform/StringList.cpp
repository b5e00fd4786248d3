#include "platform/StringList.h"

#include "platform/CharSearch.h"
#include "platform/Errors.h"
#include "platform/FileContents.h"
#include "platform/Locale.h"
#include "platform/LocaleOrder.h"

#include <algorithm>
#include <utility>

namespace platform {

int TStrings::Add(const std::string& line) {
  const int index = Count();
  Insert(index, line);
  return index;
}

std::string TStrings::Text() const {
  std::string text;
  for (int i = 0; i < Count(); ++i) {
    text += Get(i);
    text += "\r\n";
  }
  return text;
}

void TStrings::SetText(std::string_view text) {
  Clear();
  text = text.substr(0, text.find('\0'));
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    Add(std::string(text.substr(start, end - start)));
    start = end;
    if (start < text.size() && text[start] == '\r') {
      ++start;
    }
    if (start < text.size() && text[start] == '\n') {
      ++start;
    }
  }
}

void TStrings::LoadFromFile(const TFilePath& path) {
  SetText(LoadFileBytes(path));
}

int TStrings::IndexOfName(std::string_view name) const {
  for (int i = 0; i < Count(); ++i) {
    const std::string line = Get(i);
    const int separator = FirstCharPos(FNameValueSeparator, line);
    if (separator > 0 && NamesEqual(std::string_view(line).substr(0, separator - 1), name)) {
      return i;
    }
  }
  return -1;
}

std::string TStrings::Values(std::string_view name) const {
  const int index = IndexOfName(name);
  if (index < 0) {
    return {};
  }
  const std::string line = Get(index);
  return line.substr(static_cast<std::size_t>(FirstCharPos(FNameValueSeparator, line)));
}

bool TStrings::NamesEqual(std::string_view a, std::string_view b) const {
  return LocaleBytesEqual(a, b, true);
}

int TStringList::Count() const {
  return static_cast<int>(FItems.size());
}

std::string TStringList::Get(int index) const {
  CheckIndex(index, Count() - 1);
  return FItems[static_cast<std::size_t>(index)];
}

void TStringList::Put(int index, const std::string& line) {
  CheckUnsorted();
  CheckIndex(index, Count() - 1);
  FItems[static_cast<std::size_t>(index)] = line;
}

void TStringList::Insert(int index, const std::string& line) {
  CheckUnsorted();
  CheckIndex(index, Count());
  FItems.insert(FItems.begin() + index, line);
}

void TStringList::Delete(int index) {
  CheckIndex(index, Count() - 1);
  FItems.erase(FItems.begin() + index);
}

std::vector<std::string> TStringList::TakeLines() {
  return std::exchange(FItems, {});
}

void TStringList::SetLines(std::vector<std::string> lines) {
  CheckUnsorted();
  FItems = std::move(lines);
}

void TStringList::Clear() {
  FItems.clear();
}

int TStringList::Add(const std::string& line) {
  if (!FSorted) {
    FItems.push_back(line);
    return Count() - 1;
  }
  const auto place = std::ranges::lower_bound(
      FItems, line, [this](const std::string& a, const std::string& b) { return CompareLines(a, b) < 0; });
  const auto index = static_cast<int>(place - FItems.begin());
  if (place != FItems.end() && CompareLines(*place, line) == 0) {
    if (FDuplicates == dupIgnore) {
      return index;
    }
    if (FDuplicates == dupError) {
      throw EListError("The sorted list already holds the line \"" + line + "\"");
    }
  }
  FItems.insert(place, line);
  return index;
}

void TStringList::SetSorted(bool sorted) {
  FSorted = sorted;
  Sort();
}

void TStringList::SetCaseSensitive(bool caseSensitive) {
  FCaseSensitive = caseSensitive;
  Sort();
}

bool TStringList::NamesEqual(std::string_view a, std::string_view b) const {
  return LocaleBytesEqual(a, b, !FCaseSensitive);
}

void TStringList::CheckIndex(int index, int limit) const {
  if (index < 0 || index > limit) {
    throw EListError("List index " + std::to_string(index) + " is out of bounds (the list holds " +
                     std::to_string(Count()) + " lines)");
  }
}

void TStringList::CheckUnsorted() const {
  if (FSorted) {
    throw EListError("A sorted list cannot take a line at a chosen place");
  }
}

void TStringList::Sort() {
  if (FSorted) {
    std::ranges::stable_sort(
        FItems, [this](const std::string& a, const std::string& b) { return CompareLines(a, b) < 0; });
  }
}

int TStringList::CompareLines(std::string_view a, std::string_view b) const {
  return LocaleBytesCompare(a, b, !FCaseSensitive);
}

} // namespace platform
