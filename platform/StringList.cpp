// The list of byte-string lines: its text, its files, its sort and its name-value lookups.
#include "platform/StringList.h"

#include "platform/CharSearch.h"
#include "platform/Errors.h"
#include "platform/FileContents.h"
#include "platform/Locale.h"
#include "platform/LocaleOrder.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace platform {

int TStrings::Add(const std::string& line) {
  const int index = Count();
  Insert(index, line);
  return index;
}

std::size_t TStrings::TextLength() const {
  std::size_t length = 0;
  for (int i = 0; i < Count(); ++i) {
    length += Get(i).size() + 2;
  }
  return length;
}

std::string TStrings::Text() const {
  std::string text;
  text.reserve(TextLength());
  for (int i = 0; i < Count(); ++i) {
    text += Get(i);
    text += "\r\n";
  }
  return text;
}

void TStrings::SetText(std::string_view text) {
  Clear();
  text = text.substr(0, text.find('\0'));
  Reserve(text.size(), static_cast<std::size_t>(
                           std::ranges::count_if(text, [](char c) { return c == '\n' || c == '\r'; })) +
                           1);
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

void TStrings::Reserve(std::size_t, std::size_t) {}

int TStringList::Count() const {
  return static_cast<int>(FItems.size());
}

std::string TStringList::Get(int index) const {
  CheckIndex(index, Count() - 1);
  return std::string(Line(FItems[static_cast<std::size_t>(index)]));
}

TStringList::TSpan TStringList::Store(std::string_view line) {
  if (FUnused > FPool.size() / 2 && FUnused > 4096) {
    // Most of the pool is unused: the lines move together again.
    std::string pool;
    pool.reserve(FPool.size() - FUnused + line.size());
    for (TSpan& span : FItems) {
      const std::string_view bytes = Line(span);
      span.Start = static_cast<std::uint32_t>(pool.size());
      pool.append(bytes);
    }
    FPool = std::move(pool);
    FUnused = 0;
  }
  if (FPool.size() + line.size() > std::numeric_limits<std::uint32_t>::max()) {
    throw EListError("The list cannot hold more than 4 GB of text");
  }
  const TSpan span{static_cast<std::uint32_t>(FPool.size()), static_cast<std::uint32_t>(line.size())};
  FPool.append(line);
  return span;
}

void TStringList::Put(int index, const std::string& line) {
  CheckUnsorted();
  CheckIndex(index, Count() - 1);
  const TSpan span = Store(line);
  Forget(FItems[static_cast<std::size_t>(index)]);
  FItems[static_cast<std::size_t>(index)] = span;
}

void TStringList::Insert(int index, const std::string& line) {
  CheckUnsorted();
  CheckIndex(index, Count());
  const TSpan span = Store(line);
  FItems.insert(FItems.begin() + index, span);
}

void TStringList::InsertLines(int index, const std::vector<std::string>& lines) {
  CheckUnsorted();
  CheckIndex(index, Count());
  std::vector<TSpan> spans;
  spans.reserve(lines.size());
  for (const std::string& line : lines) {
    spans.push_back(Store(line));
  }
  FItems.insert(FItems.begin() + index, spans.begin(), spans.end());
}

void TStringList::Delete(int index) {
  CheckIndex(index, Count() - 1);
  Forget(FItems[static_cast<std::size_t>(index)]);
  FItems.erase(FItems.begin() + index);
}

void TStringList::DeleteLines(const std::vector<int>& indexes) {
  for (const int index : indexes) {
    CheckIndex(index, Count() - 1);
  }
  std::size_t kept = 0;
  auto next = indexes.begin();
  for (std::size_t i = 0; i < FItems.size(); ++i) {
    if (next != indexes.end() && static_cast<std::size_t>(*next) == i) {
      Forget(FItems[i]);
      ++next;
    } else {
      FItems[kept++] = FItems[i];
    }
  }
  FItems.resize(kept);
}

void TStringList::Clear() {
  FItems.clear();
  FPool.clear();
  FUnused = 0;
}

std::size_t TStringList::TextLength() const {
  return FPool.size() - FUnused + 2 * FItems.size();
}

void TStringList::Reserve(std::size_t bytes, std::size_t lines) {
  FPool.reserve(FPool.size() + bytes);
  FItems.reserve(FItems.size() + lines);
}

int TStringList::Add(const std::string& line) {
  if (!FSorted) {
    FItems.push_back(Store(line));
    return Count() - 1;
  }
  const auto place = std::ranges::lower_bound(
      FItems, std::string_view(line),
      [this](std::string_view a, std::string_view b) { return CompareLines(a, b) < 0; },
      [this](const TSpan& span) { return Line(span); });
  const auto index = static_cast<int>(place - FItems.begin());
  if (place != FItems.end() && CompareLines(Line(*place), line) == 0) {
    if (FDuplicates == dupIgnore) {
      return index;
    }
    if (FDuplicates == dupError) {
      throw EListError("The sorted list already holds the line \"" + line + "\"");
    }
  }
  const TSpan span = Store(line);
  FItems.insert(FItems.begin() + index, span);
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
        FItems, [this](const TSpan& a, const TSpan& b) { return CompareLines(Line(a), Line(b)) < 0; });
  }
}

int TStringList::CompareLines(std::string_view a, std::string_view b) const {
  return LocaleBytesCompare(a, b, !FCaseSensitive);
}

} // namespace platform
