// The files splashbrand reads, whether two names lead to one file, and the system's reasons.
#pragma once

#include "ByteReader.h"

#include <optional>
#include <string>

namespace splashbrand {

// The file's bytes, or nothing with the system's reason in `reason`.
std::optional<Bytes> ReadWholeFile(const std::wstring& path, std::wstring& reason);

// Whether both names lead to one and the same existing file, however each is written.
bool SameFile(const std::wstring& first, const std::wstring& second);

// The system's text for an error code, without its line break, the subject filling its place for a file.
std::wstring SystemMessage(unsigned long error, const std::wstring& subject);

// A new file beside `neighbour`, removed with the object unless it was moved into the neighbour's place.
class TempFileBeside {
public:
  explicit TempFileBeside(const std::wstring& neighbour);
  TempFileBeside(const TempFileBeside&) = delete;
  TempFileBeside& operator=(const TempFileBeside&) = delete;
  ~TempFileBeside();

  // Empty when no file could be made.
  const std::wstring& Path() const { return path_; }
  bool Write(ByteView bytes) const;
  // Replaces the neighbour with this file in one step.
  bool MoveIntoPlace();

private:
  std::wstring path_;
  std::wstring neighbour_;
};

} // namespace splashbrand
