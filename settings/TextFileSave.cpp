// Writing a settings file's text: encoding it as it was read, and refusing bytes that would read back
// as other text.
#include "settings/TextFile.h"

#include "platform/FileContents.h"
#include "settings/Utf8.h"

#include <algorithm>
#include <optional>

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

std::string Utf16Bytes(std::u16string_view units, bool bigEndian) {
  std::string bytes;
  bytes.reserve(units.size() * 2);
  for (const char16_t unit : units) {
    const auto high = static_cast<char>(unit >> 8);
    const auto low = static_cast<char>(unit & 0xFF);
    bytes.push_back(bigEndian ? high : low);
    bytes.push_back(bigEndian ? low : high);
  }
  return bytes;
}

std::string_view BreakOf(TLineBreak lineBreak) {
  switch (lineBreak) {
  case lbLf:
    return "\n";
  case lbCr:
    return "\r";
  case lbCrLf:
    break;
  }
  return "\r\n";
}

// The lines of a text one at a time, split as a line list splits them.
class TLineReader {
public:
  explicit TLineReader(std::string_view text) : FText(text.substr(0, text.find('\0'))) {}
  std::optional<std::string_view> Next() {
    if (FStart >= FText.size()) {
      return std::nullopt;
    }
    const std::size_t end = std::min(FText.find_first_of("\r\n", FStart), FText.size());
    const std::string_view line = FText.substr(FStart, end - FStart);
    FStart = end;
    if (FStart < FText.size() && FText[FStart] == '\r') {
      ++FStart;
    }
    if (FStart < FText.size() && FText[FStart] == '\n') {
      ++FStart;
    }
    return line;
  }

private:
  std::string_view FText;
  std::size_t FStart = 0;
};

// Whether a line list would hold the same lines for both texts.
bool SameLines(std::string_view a, std::string_view b) {
  TLineReader left(a);
  TLineReader right(b);
  for (;;) {
    const std::optional<std::string_view> line = left.Next();
    if (line != right.Next()) {
      return false;
    }
    if (!line) {
      return true;
    }
  }
}

} // namespace

std::string EncodeText(const TTextFormat& format, std::string_view crLfText,
                       std::span<const TLineBreak> lineBreaks) {
  std::string text;
  text.reserve(crLfText.size());
  std::size_t line = 0;
  TLineBreak previous = lbCrLf;
  for (std::size_t start = 0; start < crLfText.size(); ++line) {
    TLineBreak lineBreak = line < lineBreaks.size() ? lineBreaks[line] : format.LineBreak;
    const std::size_t end = crLfText.find("\r\n", start);
    text.append(crLfText.substr(start, end - start));
    if (end == std::string_view::npos) {
      break;
    }
    const bool emptyLine = end == start;
    // After a line that ends in CR, an empty line's LF would make one CR LF of the two breaks, and
    // the empty line would be gone: it ends in CR as that line does.
    if (emptyLine && previous == lbCr && lineBreak == lbLf) {
      lineBreak = lbCr;
    }
    previous = lineBreak;
    start = end + 2;
    // Without its break, an empty last line would be no line at all.
    if (start < crLfText.size() || format.FinalBreak || emptyLine) {
      text.append(BreakOf(lineBreak));
    }
  }
  switch (format.Encoding) {
  case teUtf8:
    // Text that begins with U+FEFF (its first line having gone) would read back with it taken for the
    // mark: the mark keeps it text.
    return text.starts_with(kUtf8Mark) ? std::string(kUtf8Mark) + text : text;
  case teUtf8Bom:
    return std::string(kUtf8Mark) + text;
  case teUtf16Le:
    return std::string(kUtf16LeMark) + Utf16Bytes(Utf8ToUtf16(text), false);
  case teUtf16Be:
    return std::string(kUtf16BeMark) + Utf16Bytes(Utf8ToUtf16(text), true);
  case teAnsi:
    break;
  }
  return text;
}

std::string ReadingChange(const TTextFormat& format, std::string_view crLfText, std::string_view bytes) {
  const TTextDecoded decoded = DecodeText(bytes);
  if (!decoded.File) {
    return "its bytes would no longer read as text: " + decoded.Fault;
  }
  const TTextEncoding read = decoded.File->Format.Encoding;
  // Text in the code page reads the same only in it; UTF-8 that has become plain ASCII reads the same
  // in every encoding.
  if (format.Encoding == teAnsi && read != teAnsi) {
    return read == teUtf8 ? "its bytes would read as UTF-8, not in the ANSI code page the file is in"
                          : "its bytes would begin as a byte-order mark does, and read as marked text";
  }
  if (!SameLines(crLfText, decoded.File->Text)) {
    return "its bytes would read as other text";
  }
  return {};
}

void WriteTextFile(const platform::TFilePath& path, const TTextFormat& format, std::string_view crLfText,
                   std::span<const TLineBreak> lineBreaks, platform::TSaveKind kind) {
  const std::string bytes = EncodeText(format, crLfText, lineBreaks);
  if (const std::string change = ReadingChange(format, crLfText, bytes); !change.empty()) {
    throw ETextSaveRefused("Cannot save the file \"" + path.Ansi() + "\": after the edit " + change +
                           "; nothing was written");
  }
  platform::SaveFileBytes(path, bytes, kind);
}
