// Writing a settings file's text: encoding it as it was read, and refusing bytes that would read back
// as other text.
#include "settings/TextFile.h"

#include "platform/FileContents.h"
#include "settings/Utf8.h"

#include <algorithm>
#include <optional>

namespace settings {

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

// Whether a line list would hold the lines, read from the text.
bool SameLines(const platform::TStrings& lines, std::string_view text) {
  TLineReader reader(text);
  for (int i = 0; i < lines.Count(); ++i) {
    if (reader.Next() != std::optional<std::string_view>(lines.Get(i))) {
      return false;
    }
  }
  return !reader.Next();
}

} // namespace

std::string EncodeText(const TTextFormat& format, const platform::TStrings& lines,
                       std::span<const TLineBreak> lineBreaks) {
  std::string text;
  text.reserve(lines.TextLength() + kUtf8Mark.size());
  TLineBreak previous = lbCrLf;
  const auto count = static_cast<std::size_t>(lines.Count());
  for (std::size_t line = 0; line < count; ++line) {
    const std::string bytes = lines.Get(static_cast<int>(line));
    text.append(bytes);
    TLineBreak lineBreak = line < lineBreaks.size() ? lineBreaks[line] : format.LineBreak;
    // After a line that ends in CR, an empty line's LF would make one CR LF of the two breaks, and
    // the empty line would be gone: it ends in CR as that line does.
    if (bytes.empty() && previous == lbCr && lineBreak == lbLf) {
      lineBreak = lbCr;
    }
    previous = lineBreak;
    // Without its break, an empty last line would be no line at all.
    if (line + 1 < count || format.FinalBreak || bytes.empty()) {
      text.append(BreakOf(lineBreak));
    }
  }
  switch (format.Encoding) {
  case teUtf8:
    // Text that begins with U+FEFF (its first line having gone) would read back with it taken for the
    // mark: the mark keeps it text.
    if (text.starts_with(kUtf8Mark)) {
      text.insert(0, kUtf8Mark);
    }
    return text;
  case teUtf8Bom:
    text.insert(0, kUtf8Mark);
    return text;
  case teUtf16Le:
    return std::string(kUtf16LeMark) + Utf16Bytes(Utf8ToUtf16(text), false);
  case teUtf16Be:
    return std::string(kUtf16BeMark) + Utf16Bytes(Utf8ToUtf16(text), true);
  case teAnsi:
    break;
  }
  return text;
}

std::string ReadingChange(const TTextFormat& format, const platform::TStrings& lines,
                          std::string_view bytes) {
  const TTextKind kind = ClassifyText(bytes);
  if (kind.Fault != tfNone) {
    return "its bytes would no longer read as text: " + TextFaultReason(kind.Fault);
  }
  // Text in the code page reads the same only in it; UTF-8 that has become plain ASCII reads the same
  // in every encoding.
  if (format.Encoding == teAnsi && kind.Encoding != teAnsi) {
    return kind.Encoding == teUtf8
               ? "its bytes would read as UTF-8, not in the ANSI code page the file is in"
               : "its bytes would begin as a byte-order mark does, and read as marked text";
  }
  // The text as the next read takes it: the bytes themselves but for a mark, or UTF-16 decoded.
  std::string decoded;
  std::string_view text = bytes.substr(kind.MarkSize);
  if (kind.Encoding == teUtf16Le || kind.Encoding == teUtf16Be) {
    decoded = Utf16Text(text, kind.Encoding);
    text = decoded;
  }
  if (text.find('\0') != std::string_view::npos) {
    return "its bytes would no longer read as text: " + TextFaultReason(tfHoldsNul);
  }
  if (!SameLines(lines, text)) {
    return "its bytes would read as other text";
  }
  return {};
}

void WriteTextFile(const platform::TFilePath& path, const TTextFormat& format,
                   const platform::TStrings& lines, std::span<const TLineBreak> lineBreaks,
                   platform::TSaveKind kind) {
  const std::string bytes = EncodeText(format, lines, lineBreaks);
  if (const std::string change = ReadingChange(format, lines, bytes); !change.empty()) {
    throw ETextSaveRefused("Cannot save the file \"" + path.Ansi() + "\": after the edit " + change +
                           "; nothing was written");
  }
  platform::SaveFileBytes(path, bytes, kind);
}

} // namespace settings
