// A file's name as the system's file calls take it.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// A file's name in the form the system's file calls take it: UTF-16 on Windows, so that a name in
// any script reaches the wide-character calls intact; natively the bytes the POSIX calls take.
// Byte-string names are read as the system's ANSI code page (on Windows exactly as the byte-string
// calls would read them), UTF-16 names natively as UTF-8.
class TFilePath {
public:
#ifdef _WIN32
  using SystemString = std::wstring;
#else
  using SystemString = std::string;
#endif

  TFilePath() = default;
  TFilePath(const std::string& ansiName);    // NOLINT(google-explicit-constructor): byte names stay usable
  TFilePath(const char* ansiName);           // NOLINT(google-explicit-constructor)
  TFilePath(const std::u16string& wideName); // NOLINT(google-explicit-constructor)

  bool Empty() const {
    return FName.empty();
  }
  const SystemString& System() const {
    return FName;
  }
  // The name in UTF-16.
  std::u16string Wide() const;
  // The name as a byte string in the ANSI code page, for messages; on Windows a character that the
  // code page cannot write comes out as "?".
  std::string Ansi() const;

private:
  SystemString FName;
};

} // namespace platform
