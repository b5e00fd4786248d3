// Settings files in every encoding they are saved in: read, edited and written back byte for byte in
// the encoding, byte-order mark and line breaks they came in; files that are no text refused whole.
#include "IniTestSupport.h"

#include "platform/CodePage.h"
#include "settings/AccessIniFile.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using initest::ReadBytes;
using initest::ScratchFolder;
using initest::WriteBytes;

enum class Stored { Utf16Le, Utf16Be, Utf8Bom, Utf8 };

std::string Utf8Of(std::u16string_view text) {
  std::string bytes;
  for (const char16_t unit : text) {
    if (unit < 0x80) {
      bytes.push_back(static_cast<char>(unit));
    } else if (unit < 0x800) {
      bytes.push_back(static_cast<char>(0xC0 | (unit >> 6)));
      bytes.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    } else {
      bytes.push_back(static_cast<char>(0xE0 | (unit >> 12)));
      bytes.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3F)));
      bytes.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    }
  }
  return bytes;
}

std::string Utf16Of(std::u16string_view text, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

// The lines as a file stores them: each followed by the break, the last only when asked.
std::string FileOf(Stored stored, const std::vector<std::u16string>& lines, std::u16string_view lineBreak,
                   bool finalBreak) {
  std::u16string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    text += lines[i];
    if (i + 1 < lines.size() || finalBreak) {
      text += lineBreak;
    }
  }
  switch (stored) {
  case Stored::Utf16Le:
    return Utf16Of(text, false);
  case Stored::Utf16Be:
    return Utf16Of(text, true);
  case Stored::Utf8Bom:
    return "\xEF\xBB\xBF" + Utf8Of(text);
  case Stored::Utf8:
    break;
  }
  return Utf8Of(text);
}

// A path the ANSI code pages of the tests (1252, 932) cannot all write, and a value 1252 cannot.
const std::u16string kPath = u"C:\\\u0414\u043e\u043c\\caf\u00e9.exe";
const std::u16string kValue = u"\u0416 \u0e01";
const std::vector<std::u16string> kLoaded = {u"; \u00e9", u"[Main]", u"Path=" + kPath, u"k=1"};
const std::vector<std::u16string> kEdited = {u"; \u00e9",    u"[Main]", u"Path=" + kPath,
                                             u"k=" + kValue, u"[New]",  u"x=y"};

struct EncodingCase {
  const char* name;
  Stored stored;
  settings::TTextEncoding encoding;
  std::u16string lineBreak;
  bool finalBreak;
};

TEST(Encodings, ReadEditedAndSavedInTheEncodingAndLineBreaksTheyCameIn) {
  const EncodingCase cases[] = {
      {"UTF-16 LE, CR LF", Stored::Utf16Le, settings::teUtf16Le, u"\r\n", true},
      {"UTF-16 LE, no final break", Stored::Utf16Le, settings::teUtf16Le, u"\r\n", false},
      {"UTF-16 BE, LF", Stored::Utf16Be, settings::teUtf16Be, u"\n", true},
      {"UTF-8 with mark, CR LF", Stored::Utf8Bom, settings::teUtf8Bom, u"\r\n", true},
      {"UTF-8 with mark, CR, no final break", Stored::Utf8Bom, settings::teUtf8Bom, u"\r", false},
      {"UTF-8, LF", Stored::Utf8, settings::teUtf8, u"\n", true},
      {"UTF-8, CR LF, no final break", Stored::Utf8, settings::teUtf8, u"\r\n", false},
  };
  for (const EncodingCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const std::string path = folder.PathOf("test.ini");
    const std::string original = FileOf(c.stored, kLoaded, c.lineBreak, c.finalBreak);
    WriteBytes(path, original);
    settings::TAccessIniFile ini(path);
    EXPECT_EQ(ini.Format().Encoding, c.encoding);
    EXPECT_EQ(ini.ReadString(u"main", u"PATH", u""), kPath);
    EXPECT_TRUE(ini.CanWrite(kValue));
    ini.UpdateFile();
    EXPECT_EQ(ReadBytes(path), original) << "an untouched file is never rewritten";

    ini.WriteString(u"Main", u"k", kValue);
    ini.WriteString(u"New", u"x", u"y");
    ini.UpdateFile();
    EXPECT_EQ(ReadBytes(path), FileOf(c.stored, kEdited, c.lineBreak, c.finalBreak));
    EXPECT_EQ(settings::TAccessIniFile(path).ReadString(u"Main", u"k", u""), kValue);
  }
}

TEST(Encodings, AFileWithoutMarkThatIsNoUtf8BeyondAsciiIsInTheAnsiCodePage) {
  const struct {
    const char* name;
    std::string bytes;
    std::string edited;
  } cases[] = {
      {"ASCII only", "[Main]\r\nPath=C:\\app.exe\r\nk=1\r\n",
       "[Main]\r\nPath=C:\\app.exe\r\nk=2\r\n[New]\r\nx=y\r\n"},
      // 0xB6 is a character of its own in code page 1252 and in 932, and no UTF-8.
      {"a byte that is no UTF-8", "[Main]\nPath=C:\\app\xB6.exe\nk=1",
       "[Main]\nPath=C:\\app\xB6.exe\nk=2\n[New]\nx=y"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const std::string path = folder.PathOf("test.ini");
    WriteBytes(path, c.bytes);
    settings::TAccessIniFile ini(path);
    EXPECT_EQ(ini.Format().Encoding, settings::teAnsi);
    const std::string pathLine =
        c.bytes.substr(c.bytes.find("C:"), c.bytes.find(".exe") + 4 - c.bytes.find("C:"));
    EXPECT_EQ(ini.ReadString(u"Main", u"Path", u""), platform::AnsiToWide(pathLine));
    EXPECT_EQ(ini.ReadString("Main", "Path", ""), pathLine);
    EXPECT_FALSE(ini.CanWrite(u"\u0e01")) << "no ANSI code page of the tests has Thai";
    ini.WriteString(u"Main", u"k", u"2");
    ini.WriteString("New", "x", "y");
    ini.UpdateFile();
    EXPECT_EQ(ReadBytes(path), c.edited);
  }
}

TEST(Encodings, AFileWithoutFinalBreakKeepsABlankLineThatBecomesItsLast) {
  ScratchFolder folder;
  const std::string path = folder.PathOf("test.ini");
  WriteBytes(path, "[A]\nk=1\n\nx=2");
  settings::TAccessIniFile ini(path);
  ini.DeleteKey("A", "x");
  ini.UpdateFile();
  EXPECT_EQ(ReadBytes(path), "[A]\nk=1\n\n");
  EXPECT_EQ(initest::ToLines(settings::TAccessIniFile(path).Lines()), (initest::Lines{"[A]", "k=1", ""}));
}

TEST(Encodings, AUtf8FileThatComesToBeginWithU_FEFFTakesAMarkToKeepIt) {
  ScratchFolder folder;
  const std::string path = folder.PathOf("test.ini");
  WriteBytes(path, "[A]\nk=1\n\xEF\xBB\xBF[B]\nx=2\n");
  settings::TAccessIniFile ini(path);
  ini.EraseSection("A");
  ini.UpdateFile();
  EXPECT_EQ(ReadBytes(path), "\xEF\xBB\xBF\xEF\xBB\xBF[B]\nx=2\n");
  settings::TAccessIniFile saved(path);
  EXPECT_EQ(initest::ToLines(saved.Lines()), (initest::Lines{"\xEF\xBB\xBF[B]", "x=2"}));
  EXPECT_EQ(saved.ReadString(u"B", u"x", u""), u"2");
}

TEST(Encodings, TheByteStringOperationsSpeakTheAnsiCodePageOverAUtf16File) {
  ScratchFolder folder;
  const std::string path = folder.PathOf("test.ini");
  WriteBytes(path, FileOf(Stored::Utf16Le, {u"[Main]", u"k=v"}, u"\r\n", true));
  settings::TAccessIniFile ini(path);
  ini.WriteString("Main", "k", "new");
  ini.WriteString("Main", "a", "b");
  EXPECT_EQ(ini.ReadString("main", "K", ""), "new");
  platform::TStringList sections;
  ini.ReadSections(&sections);
  ASSERT_EQ(sections.Count(), 1);
  EXPECT_EQ(sections.Get(0), "Main");
  platform::TStringList values;
  ini.ReadSectionValues("Main", &values);
  ASSERT_EQ(values.Count(), 2);
  EXPECT_EQ(values.Get(1), "a=b");
  ini.UpdateFile();
  EXPECT_EQ(ReadBytes(path), FileOf(Stored::Utf16Le, {u"[Main]", u"k=new", u"a=b"}, u"\r\n", true));
}

TEST(Encodings, AFileThatIsNoTextIsRefusedWhole) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"UTF-16 LE of an odd length", std::string("\xFF\xFE[\0A\0]\0\r", 9)},
      {"UTF-16 BE of an odd length", std::string("\xFE\xFF\0[\0A\0]\0", 9)},
      {"UTF-16 holding U+0000", std::string("\xFF\xFEk\0=\0\0\0v\0", 10)},
      {"a NUL byte in an ANSI file", std::string("[A]\r\nk=1\r\n\0[B]\r\nx=y\r\n", 20)},
      {"UTF-8 mark before bytes that are not UTF-8", "\xEF\xBB\xBF[A]\r\nk=caf\xE9\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const std::string path = folder.PathOf("test.ini");
    WriteBytes(path, c.bytes);
    EXPECT_THROW(settings::TAccessIniFile{path}, settings::ETextEncodingError);
    try {
      settings::TAccessIniFile ini(path);
    } catch (const platform::EFOpenError& error) {
      EXPECT_NE(std::string(error.what()).find("test.ini"), std::string::npos) << error.what();
    }
    EXPECT_EQ(ReadBytes(path), c.bytes);
  }
}

} // namespace
