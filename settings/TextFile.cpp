#include "settings/TextFile.h"

#include "platform/FileContents.h"
#include "platform/StringList.h"
#include "settings/Utf8.h"

namespace settings {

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

TTextDecoded Fault(TTextFault fault) {
  return {std::nullopt, fault};
}

platform::TMessageId ReadFaultMessage(TTextFault fault) {
  switch (fault) {
  case tfOddUtf16Length:
    return platform::TMessageId::FileOddUtf16;
  case tfNotUtf8:
    return platform::TMessageId::FileNotUtf8;
  case tfNone:
  case tfHoldsNul:
    break;
  }
  return platform::TMessageId::FileHoldsNul;
}

} // namespace

TTextKind ClassifyText(std::string_view bytes) {
  const bool bigEndian = bytes.starts_with(kUtf16BeMark);
  if (bytes.starts_with(kUtf16LeMark) || bigEndian) {
    if (bytes.size() % 2 != 0) {
      return {teAnsi, 0, tfOddUtf16Length};
    }
    return {bigEndian ? teUtf16Be : teUtf16Le, kUtf16LeMark.size(), tfNone};
  }
  if (bytes.starts_with(kUtf8Mark)) {
    if (!IsValidUtf8(bytes.substr(kUtf8Mark.size()))) {
      return {teAnsi, 0, tfNotUtf8};
    }
    return {teUtf8Bom, kUtf8Mark.size(), tfNone};
  }
  return {HoldsHighByte(bytes) && IsValidUtf8(bytes) ? teUtf8 : teAnsi, 0, tfNone};
}

std::string Utf16Text(std::string_view units, TTextEncoding encoding) {
  return Utf16ToUtf8(Utf16Units(units, encoding == teUtf16Be));
}

namespace {

// The bytes decoded, taking them over where they are the text as they stand.
TTextDecoded DecodeOwned(std::string bytes) {
  const TTextKind kind = ClassifyText(bytes);
  if (kind.Fault != tfNone) {
    return Fault(kind.Fault);
  }
  TTextFile file;
  file.Format.Encoding = kind.Encoding;
  if (kind.Encoding == teUtf16Le || kind.Encoding == teUtf16Be) {
    file.Text = Utf16Text(std::string_view(bytes).substr(kind.MarkSize), kind.Encoding);
  } else {
    bytes.erase(0, kind.MarkSize);
    file.Text = std::move(bytes);
  }
  if (file.Text.find('\0') != std::string::npos) {
    return Fault(tfHoldsNul);
  }
  TakeLineBreaks(file.Text, file.Format);
  return {std::move(file), {}};
}

} // namespace

std::string TextFaultReason(TTextFault fault) {
  switch (fault) {
  case tfNone:
    break;
  case tfOddUtf16Length:
    return "its UTF-16 text has an odd number of bytes";
  case tfNotUtf8:
    return "it is marked as UTF-8 but its bytes are not UTF-8";
  case tfHoldsNul:
    return "it holds a NUL character, so it is no text file";
  }
  return {};
}

TTextDecoded DecodeText(std::string_view bytes) {
  return DecodeOwned(std::string(bytes));
}

TTextFile ReadTextFile(const platform::TFilePath& path) {
  TTextDecoded decoded = DecodeOwned(platform::LoadFileBytes(path));
  if (!decoded.File) {
    throw ETextEncodingError(platform::TMessage{ReadFaultMessage(decoded.Fault), {{u"file", path.Wide()}}});
  }
  return std::move(*decoded.File);
}

} // namespace settings
