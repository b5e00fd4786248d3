#include "settings/TextFile.h"

#include "platform/FileContents.h"
#include "platform/StringList.h"
#include "settings/Utf8.h"

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

bool HoldsHighByte(std::string_view bytes) {
  for (const char byte : bytes) {
    if (static_cast<unsigned char>(byte) > 127) {
      return true;
    }
  }
  return false;
}

std::u16string Utf16Units(std::string_view bytes, bool bigEndian) {
  std::u16string units(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    const auto first = static_cast<unsigned char>(bytes[2 * i]);
    const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
    units[i] = static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
  }
  return units;
}

// The break that ends the text's first line, and whether the text ends in a break.
void TakeLineBreaks(std::string_view text, TTextFormat& format) {
  if (text.empty()) {
    return;
  }
  const std::size_t first = text.find_first_of("\r\n");
  if (first != std::string_view::npos) {
    if (text[first] == '\n') {
      format.LineBreak = lbLf;
    } else {
      format.LineBreak = first + 1 < text.size() && text[first + 1] == '\n' ? lbCrLf : lbCr;
    }
  }
  format.FinalBreak = text.back() == '\r' || text.back() == '\n';
}

TTextDecoded Fault(std::string fault) {
  return {std::nullopt, std::move(fault)};
}

} // namespace

TTextDecoded DecodeText(std::string_view bytes) {
  TTextFile file;
  const bool bigEndian = bytes.starts_with(kUtf16BeMark);
  if (bytes.starts_with(kUtf16LeMark) || bigEndian) {
    const std::string_view units = bytes.substr(2);
    if (units.size() % 2 != 0) {
      return Fault("its UTF-16 text has an odd number of bytes");
    }
    file.Format.Encoding = bigEndian ? teUtf16Be : teUtf16Le;
    file.Text = Utf16ToUtf8(Utf16Units(units, bigEndian));
  } else if (bytes.starts_with(kUtf8Mark)) {
    file.Text = bytes.substr(kUtf8Mark.size());
    if (!IsValidUtf8(file.Text)) {
      return Fault("it is marked as UTF-8 but its bytes are not UTF-8");
    }
    file.Format.Encoding = teUtf8Bom;
  } else {
    file.Text = bytes;
    file.Format.Encoding = HoldsHighByte(bytes) && IsValidUtf8(bytes) ? teUtf8 : teAnsi;
  }
  if (file.Text.find('\0') != std::string::npos) {
    return Fault("it holds a NUL character, so it is no text file");
  }
  TakeLineBreaks(file.Text, file.Format);
  return {std::move(file), {}};
}

TTextFile ReadTextFile(const platform::TFilePath& path) {
  TTextDecoded decoded = DecodeText(platform::LoadFileBytes(path));
  if (!decoded.File) {
    throw ETextEncodingError("Cannot read the file \"" + path.Ansi() + "\": " + decoded.Fault);
  }
  return std::move(*decoded.File);
}
