#pragma once

#include "platform/Errors.h"
#include "platform/FileContents.h"
#include "platform/FilePath.h"
#include "platform/StringList.h"
#include "settings/LineBreaks.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace settings {

// How a settings file's text is stored. A byte-order mark decides: UTF-16 LE, UTF-16 BE or UTF-8.
// Without one, text that is well-formed UTF-8 and holds a byte above 127 is UTF-8; any other is in
// the ANSI code page.
enum TTextEncoding : std::uint8_t { teAnsi, teUtf8, teUtf8Bom, teUtf16Le, teUtf16Be };

// What a save writes back: the encoding, the file's first line break for lines that have none of
// their own, and a break after the last line only when the file had one. A new or empty file takes
// the defaults.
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

// Why bytes cannot be read as text.
enum TTextFault { tfNone, tfOddUtf16Length, tfNotUtf8, tfHoldsNul };
// The fault in English words ("it holds a NUL character, so it is no text file").
std::string TextFaultReason(TTextFault fault);

// The text and format of the bytes, or the reason they cannot be read as text.
struct TTextDecoded {
  std::optional<TTextFile> File;
  TTextFault Fault = tfNone;
};
TTextDecoded DecodeText(std::string_view bytes);

// What DecodeText finds first: the encoding, the length of the byte-order mark, or the fault.
struct TTextKind {
  TTextEncoding Encoding;
  std::size_t MarkSize;
  TTextFault Fault;
};
TTextKind ClassifyText(std::string_view bytes);
// UTF-16 code units in the byte order of the encoding, as UTF-8.
std::string Utf16Text(std::string_view units, TTextEncoding encoding);

// A save refused because the next read would take the bytes written for other text: an ANSI file's
// bytes that would read as UTF-8 or begin with a byte-order mark. Nothing is written.
class ETextSaveRefused : public platform::EFCreateError {
public:
  using platform::EFCreateError::EFCreateError;
};

// The bytes of a file in the format, from lines in the form TTextFile holds. Line i ends in
// lineBreaks[i] where given, else in the format's; an empty line after one that ends in CR ends in CR
// where its LF would join that CR.
std::string EncodeText(const TTextFormat& format, const platform::TStrings& lines,
                       std::span<const TLineBreak> lineBreaks = {});

// Why the bytes, encoded in the format from the lines, would read back as other text; empty when the
// next read takes every line as it stands.
std::string ReadingChange(const TTextFormat& format, const platform::TStrings& lines, std::string_view bytes);

// The whole file, decoded; the file's errors as LoadFileBytes throws them, ETextEncodingError for bytes
// that are no text.
TTextFile ReadTextFile(const platform::TFilePath& path);
// Replaces the file with the lines in the format, as SaveFileBytes does; ETextSaveRefused where the
// bytes would not read back as the lines.
void WriteTextFile(const platform::TFilePath& path, const TTextFormat& format,
                   const platform::TStrings& lines, std::span<const TLineBreak> lineBreaks = {},
                   platform::TSaveKind kind = platform::skCreateOrReplace);

} // namespace settings
