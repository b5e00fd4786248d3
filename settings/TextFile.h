#pragma once

#include "platform/Errors.h"
#include "platform/FilePath.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// How a settings file's text is stored. A byte-order mark decides: UTF-16 LE, UTF-16 BE or UTF-8.
// Without one, text that is well-formed UTF-8 and holds a byte above 127 is UTF-8; any other is in
// the ANSI code page.
enum TTextEncoding : std::uint8_t { teAnsi, teUtf8, teUtf8Bom, teUtf16Le, teUtf16Be };
enum TLineBreak : std::uint8_t { lbCrLf, lbLf, lbCr };

// What a save writes back: the encoding, the file's first line break for every line, and a break
// after the last line only when the file had one. A new or empty file takes the defaults.
struct TTextFormat {
  TTextEncoding Encoding = teAnsi;
  TLineBreak LineBreak = lbCrLf;
  bool FinalBreak = true;

  bool operator==(const TTextFormat&) const = default;
};

// A file's text: bytes as stored for an ANSI file, UTF-8 for every other encoding.
struct TTextFile {
  TTextFormat Format;
  std::string Text;
};

// A file whose bytes are in none of the encodings (UTF-16 of an odd length, a NUL in the text, a
// UTF-8 mark before bytes that are not UTF-8): it is refused whole rather than read in part.
class ETextEncodingError : public platform::EFOpenError {
public:
  using platform::EFOpenError::EFOpenError;
};

// The text and format of the bytes, or the reason they cannot be read as text.
struct TTextDecoded {
  std::optional<TTextFile> File;
  std::string Fault;
};
TTextDecoded DecodeText(std::string_view bytes);

// The bytes of a file in the format, from text in the form TTextFile holds whose every line ends in
// CR LF (as a line list's text does).
std::string EncodeText(const TTextFormat& format, std::string_view crLfText);

// The whole file, decoded; the file's errors as LoadFileBytes throws them, ETextEncodingError for bytes
// that are no text.
TTextFile ReadTextFile(const platform::TFilePath& path);
// Replaces the file with the text in the format, as SaveFileBytes does.
void WriteTextFile(const platform::TFilePath& path, const TTextFormat& format, std::string_view crLfText);
