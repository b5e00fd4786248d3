// iniedit FILE COMMAND ...: one read or one edit of an INI file, for scripts and installers.
// Output is the stored text, each entry followed by LF: bytes in the ANSI code page from a file in it,
// UTF-8 from a UTF-8 or UTF-16 file.

#include "platform/CodePage.h"
#include "platform/Errors.h"
#include "settings/AccessIniFile.h"
#include "settings/EditReadBack.h"
#include "settings/IniFileEdit.h"
#include "settings/Utf8.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace {

constexpr int kSuccess = 0;
constexpr int kFileError = 1;
constexpr int kRefused = 2;

constexpr const char* kUsage =
    "Usage: iniedit FILE get SECTION KEY [DEFAULT]\n"
    "       iniedit FILE set SECTION KEY VALUE\n"
    "       iniedit FILE delete SECTION KEY\n"
    "       iniedit FILE erase SECTION\n"
    "       iniedit FILE sections\n"
    "       iniedit FILE keys SECTION\n"
    "       iniedit FILE values SECTION\n"
    "       iniedit --help | -h\n"
    "A FILE that does not exist reads as empty; set creates it.\n"
    "set, delete and erase save the file only when its text changes, in the encoding and with the line\n"
    "breaks it was read with. SECTION, KEY and VALUE cannot hold a line break.\n"
    "An edit that would not read back as asked is refused, naming the rule: a VALUE or KEY holding \"[\"\n"
    "before \"]\", a KEY holding \"=\", a SECTION holding \"]\", an empty SECTION or KEY (or one made\n"
    "only of characters that names are compared without, such as a soft hyphen), a new KEY for a\n"
    "SECTION named only in a comment, or one that would change how another entry reads. So is a save\n"
    "whose bytes would read in another encoding.\n"
    "An edit holds the file from its read to its save: another edit of it waits, for at most 10 seconds,\n"
    "and then edits the text the first one saved.\n"
    "Exit status: 0 done, 1 the file cannot be read or written (a folder, say) or another edit held it\n"
    "for over 10 seconds, 2 usage error, an argument or edit refused, or a file in no encoding iniedit\n"
    "reads (nothing written).\n";

using Arguments = std::span<const std::u16string>;

// What the commands print: each entry in the file's own kind of bytes.
class Output {
public:
  explicit Output(const settings::TAccessIniFile& ini) : FUtf8(ini.Format().Encoding != settings::teAnsi) {}

  void Entry(const std::u16string& entry) const {
    const std::string bytes = FUtf8 ? settings::Utf16ToUtf8(entry) : platform::WideToAnsi(entry);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fputc('\n', stdout);
  }
  void List(const std::vector<std::u16string>& entries) const {
    for (const std::u16string& entry : entries) {
      Entry(entry);
    }
  }

private:
  bool FUtf8;
};

std::string ForMessage(const std::u16string& text) {
  return platform::WideToAnsi(text);
}

int Refused(const std::string& problem) {
  std::fprintf(stderr, "iniedit: refused, nothing written: %s\n", problem.c_str());
  return kRefused;
}

// Makes the edit, and answers kSuccess where it is to be saved: unless the file would then read
// otherwise than the edit asks, for what a read could not find again is never reported done.
int Edit(settings::TAccessIniFile& ini, settings::TIniEditKind kind, Arguments args) {
  const auto argument = [&](std::size_t i) {
    return i < args.size() ? LineFromWide(ini.Coding(), args[i]) : std::string();
  };
  const std::u16string fault = MakeIniEdit(
      ini, {kind, argument(0), kind == settings::ekErase ? std::string() : argument(1), argument(2)});
  return fault.empty() ? kSuccess : Refused(ForMessage(fault));
}

struct Command {
  bool edits;
  std::size_t minArguments;
  std::size_t maxArguments;
  std::function<int(settings::TAccessIniFile&, Arguments, const Output&)> run;
};

const std::map<std::string, Command>& Commands() {
  static const std::map<std::string, Command> commands = {
      {"get",
       {false, 2, 3,
        [](settings::TAccessIniFile& ini, Arguments args, const Output& out) {
          out.Entry(ini.ReadString(args[0], args[1], args.size() > 2 ? args[2] : std::u16string()));
          return kSuccess;
        }}},
      {"set",
       {true, 3, 3,
        [](settings::TAccessIniFile& ini, Arguments args, const Output&) {
          return Edit(ini, settings::ekSet, args);
        }}},
      {"delete",
       {true, 2, 2,
        [](settings::TAccessIniFile& ini, Arguments args, const Output&) {
          return Edit(ini, settings::ekDelete, args);
        }}},
      {"erase",
       {true, 1, 1,
        [](settings::TAccessIniFile& ini, Arguments args, const Output&) {
          return Edit(ini, settings::ekErase, args);
        }}},
      {"sections",
       {false, 0, 0,
        [](settings::TAccessIniFile& ini, Arguments, const Output& out) {
          out.List(ini.ReadSections());
          return kSuccess;
        }}},
      {"keys",
       {false, 1, 1,
        [](settings::TAccessIniFile& ini, Arguments args, const Output& out) {
          out.List(ini.ReadSection(args[0]));
          return kSuccess;
        }}},
      {"values",
       {false, 1, 1,
        [](settings::TAccessIniFile& ini, Arguments args, const Output& out) {
          out.List(ini.ReadSectionValues(args[0]));
          return kSuccess;
        }}},
  };
  return commands;
}

int UsageError(const std::string& problem) {
  std::fprintf(stderr, "iniedit: %s (iniedit --help shows the usage)\n", problem.c_str());
  return kRefused;
}

std::string AnsiCodePage() {
#ifdef _WIN32
  return std::to_string(::GetACP());
#else
  return "1252";
#endif
}

bool HoldsLineBreak(const std::u16string& text) {
  return text.find_first_of(u"\r\n") != std::u16string::npos;
}

// kSuccess where the file's encoding writes every argument.
int WritableArguments(const settings::TAccessIniFile& ini, Arguments operands) {
  for (std::size_t i = 0; i < operands.size(); ++i) {
    if (!ini.CanWrite(operands[i])) {
      return UsageError("argument " + std::to_string(i + 3) + " (\"" + ForMessage(operands[i]) +
                        "\") holds characters that the ANSI code page " + AnsiCodePage() +
                        " of the file cannot write");
    }
  }
  return kSuccess;
}

// args[0] names the file, for the help check; file is the name the file is opened by.
int Run(const std::vector<std::u16string>& args, const platform::TFilePath& file) {
  if (args.size() == 1 && (args[0] == u"--help" || args[0] == u"-h")) {
    std::fputs(kUsage, stdout);
    return kSuccess;
  }
  if (args.size() < 2) {
    return UsageError("expected a file and a command");
  }
  const std::string name = ForMessage(args[1]);
  const auto command = Commands().find(name);
  if (command == Commands().end()) {
    return UsageError("unknown command \"" + name + "\"");
  }
  const Arguments operands = Arguments(args).subspan(2);
  if (operands.size() < command->second.minArguments || operands.size() > command->second.maxArguments) {
    return UsageError("wrong number of arguments for \"" + name + "\"");
  }
  // A line break would make a name or value into lines of their own: more than was asked.
  const std::size_t named = name == "get" ? 2 : operands.size();
  for (std::size_t i = 0; i < named; ++i) {
    if (HoldsLineBreak(operands[i])) {
      // The argument itself is not shown: its line break would break the message.
      return UsageError("argument " + std::to_string(i + 3) + " holds a line break (CR or LF)");
    }
  }
  std::error_code ignored;
  if (std::filesystem::is_directory(std::filesystem::path(file.System()), ignored)) {
    std::fprintf(stderr, "iniedit: Cannot open the file \"%s\": it is a folder\n", file.Ansi().c_str());
    return kFileError;
  }
  // The program's boundary: the platform's file errors end here as a message and an exit status.
  try {
    int status = kSuccess;
    const auto run = [&](settings::TAccessIniFile& ini) {
      status = WritableArguments(ini, operands);
      if (status == kSuccess) {
        status = command->second.run(ini, operands, Output(ini));
      }
      return status == kSuccess;
    };
    if (command->second.edits) {
      // Held against other edits from the read to the save: a second iniedit waits for this one.
      settings::EditIniFile(file, run);
    } else {
      settings::ReadIniFile(file, run);
    }
    if (status != kSuccess) {
      return status;
    }
  } catch (const settings::ETextSaveRefused& error) {
    std::fprintf(stderr, "iniedit: %s\n", error.what());
    return kRefused;
  } catch (const settings::ETextEncodingError& error) {
    std::fprintf(stderr, "iniedit: %s\n", error.what());
    return kRefused;
  } catch (const platform::EPlatformError& error) {
    std::fprintf(stderr, "iniedit: %s\n", error.what());
    return kFileError;
  }
  if (std::fflush(stdout) != 0) {
    std::perror("iniedit: cannot write the output");
    return kFileError;
  }
  return kSuccess;
}

} // namespace

#ifdef _WIN32
// Arguments come in UTF-16: the file name and the text in any script.
int wmain(int argc, wchar_t** argv) {
  // The stored bytes go out unconverted: no CR before each LF.
  _setmode(_fileno(stdout), _O_BINARY);
  std::vector<std::u16string> args;
  for (int i = 1; i < argc; ++i) {
    args.emplace_back(argv[i], argv[i] + std::char_traits<wchar_t>::length(argv[i]));
  }
  return Run(args, platform::TFilePath(args.empty() ? std::u16string() : args[0]));
}
#else
// Arguments are read as a settings file's bytes are: UTF-8 when they are UTF-8 beyond ASCII, else in
// the ANSI code page.
int main(int argc, char** argv) {
  std::vector<std::u16string> args;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    const bool utf8 =
        std::ranges::any_of(argument, [](char c) { return static_cast<unsigned char>(c) > 127; }) &&
        settings::IsValidUtf8(argument);
    args.push_back(utf8 ? settings::Utf8ToUtf16(argument) : platform::AnsiToWide(argument));
  }
  return Run(args, platform::TFilePath(argc > 1 ? std::string(argv[1]) : std::string()));
}
#endif
