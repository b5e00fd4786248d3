// The list of byte-string lines, TStrings and TStringList.
#pragma once

#include "platform/FilePath.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// An ordered list of byte-string lines. Indexes count from 0; an index outside the list fails with
// EListError and changes nothing.
class TStrings {
public:
  virtual ~TStrings() = default;

  virtual int Count() const = 0;
  virtual std::string Get(int index) const = 0;
  virtual void Put(int index, const std::string& line) = 0;
  // Inserts before the line at index; index == Count() appends.
  virtual void Insert(int index, const std::string& line) = 0;
  virtual void Delete(int index) = 0;
  virtual void Clear() = 0;
  // Appends and returns the new line's index.
  virtual int Add(const std::string& line);

  // Every line followed by CR LF; the empty list gives the empty text.
  std::string Text() const;
  // The length of Text.
  virtual std::size_t TextLength() const;
  // Clears the list and adds the lines of the text. A line ends at CR, at LF or at CR LF; a final
  // break adds no empty line; the text ends at its first NUL byte.
  void SetText(std::string_view text);

  // Reads the whole file as Text, bytes as they are (no byte-order mark or encoding is recognised).
  void LoadFromFile(const TFilePath& path);
  // Replaces the file with Text; see SaveFileBytes for what survives a failed save.
  void SaveToFile(const TFilePath& path) const;

  void SetNameValueSeparator(char separator) { FNameValueSeparator = separator; }
  // The index of the first line whose text before its first separator equals name under
  // NamesEqual; -1 when there is none.
  int IndexOfName(std::string_view name) const;
  // The text after the separator of the line IndexOfName finds; empty when there is none.
  std::string Values(std::string_view name) const;

protected:
  // The locale comparison ignoring case, unless a list says otherwise.
  virtual bool NamesEqual(std::string_view a, std::string_view b) const;
  // Told by SetText how much is to come, so that a list can take room for it at once.
  virtual void Reserve(std::size_t bytes, std::size_t lines);

private:
  char FNameValueSeparator = '=';
};

// How a sorted list treats a line equal to one it holds.
enum TDuplicates : std::uint8_t { dupIgnore, dupAccept, dupError };

// The platform's list of lines. Unsorted by default; a sorted list keeps its lines in locale order,
// applies its Duplicates rule on Add and refuses Put and Insert. Comparisons ignore case unless the
// list is case-sensitive.
class TStringList final : public TStrings {
public:
  int Count() const override;
  std::string Get(int index) const override;
  void Put(int index, const std::string& line) override;
  void Insert(int index, const std::string& line) override;
  void Delete(int index) override;
  void Clear() override;
  int Add(const std::string& line) override;
  std::size_t TextLength() const override;

  // Several lines inserted before the line at index, and several removed (their indexes ascending),
  // each in one pass where one Insert or Delete after another would move every later line each time.
  void InsertLines(int index, const std::vector<std::string>& lines);
  void DeleteLines(const std::vector<int>& indexes);

  bool Sorted() const { return FSorted; }
  void SetSorted(bool sorted);
  void SetCaseSensitive(bool caseSensitive);
  void SetDuplicates(TDuplicates duplicates) { FDuplicates = duplicates; }

protected:
  bool NamesEqual(std::string_view a, std::string_view b) const override;

  void Reserve(std::size_t bytes, std::size_t lines) override;

private:
  // Where a line's bytes stand in FPool.
  struct TSpan {
    std::uint32_t Start;
    std::uint32_t Length;
  };

  void CheckIndex(int index, int limit) const;
  void CheckUnsorted() const;
  void Sort();
  int CompareLines(std::string_view a, std::string_view b) const;
  std::string_view Line(const TSpan& span) const {
    return std::string_view(FPool).substr(span.Start, span.Length);
  }
  // The line's bytes added to the pool.
  TSpan Store(std::string_view line);
  void Forget(const TSpan& span) { FUnused += span.Length; }

  // Every line's bytes, one after another, so that a long list costs its text and a few bytes a line;
  // replaced and deleted lines leave unused bytes, taken back once they outweigh the lines'.
  std::string FPool;
  std::size_t FUnused = 0;
  std::vector<TSpan> FItems;
  bool FSorted = false;
  bool FCaseSensitive = false;
  TDuplicates FDuplicates = dupIgnore;
};

} // namespace platform
