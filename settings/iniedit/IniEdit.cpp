// iniedit FILE COMMAND ...: one read or one edit of an INI file, for scripts and installers.
// Output is the stored bytes, each entry followed by LF.

#include "platform/Errors.h"
#include "platform/StringList.h"
#include "settings/AccessIniFile.h"

#include <cstdio>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#ifdef _WIN32
#include "platform/CodePage.h"

#include <fcntl.h>
#include <io.h>
#include <optional>
#include <windows.h>
#endif

namespace {

constexpr int kSuccess = 0;
constexpr int kFileError = 1;
constexpr int kUsageError = 2;

constexpr const char* kUsage = "Usage: iniedit FILE get SECTION KEY [DEFAULT]\n"
                               "       iniedit FILE set SECTION KEY VALUE\n"
                               "       iniedit FILE delete SECTION KEY\n"
                               "       iniedit FILE erase SECTION\n"
                               "       iniedit FILE sections\n"
                               "       iniedit FILE keys SECTION\n"
                               "       iniedit FILE values SECTION\n"
                               "       iniedit --help\n"
                               "set, delete and erase save the file only when its text changes.\n"
                               "Exit status: 0 done, 1 the file cannot be read or written, 2 usage error.\n";

using Arguments = std::span<const std::string>;

struct Command {
  std::size_t minArguments;
  std::size_t maxArguments;
  std::function<void(TAccessIniFile&, Arguments)> run;
};

void PrintEntry(const std::string& entry) {
  std::fwrite(entry.data(), 1, entry.size(), stdout);
  std::fputc('\n', stdout);
}

void PrintList(const platform::TStringList& list) {
  for (int i = 0; i < list.Count(); ++i) {
    PrintEntry(list.Get(i));
  }
}

const std::map<std::string, Command>& Commands() {
  static const std::map<std::string, Command> commands = {
      {"get",
       {2, 3,
        [](TAccessIniFile& ini, Arguments args) {
          PrintEntry(ini.ReadString(args[0], args[1], args.size() > 2 ? args[2] : std::string()));
        }}},
      {"set",
       {3, 3,
        [](TAccessIniFile& ini, Arguments args) {
          ini.WriteString(args[0], args[1], args[2]);
          ini.UpdateFile();
        }}},
      {"delete",
       {2, 2,
        [](TAccessIniFile& ini, Arguments args) {
          ini.DeleteKey(args[0], args[1]);
          ini.UpdateFile();
        }}},
      {"erase",
       {1, 1,
        [](TAccessIniFile& ini, Arguments args) {
          ini.EraseSection(args[0]);
          ini.UpdateFile();
        }}},
      {"sections",
       {0, 0,
        [](TAccessIniFile& ini, Arguments) {
          platform::TStringList names;
          ini.ReadSections(&names);
          PrintList(names);
        }}},
      {"keys",
       {1, 1,
        [](TAccessIniFile& ini, Arguments args) {
          platform::TStringList keys;
          ini.ReadSection(args[0], &keys);
          PrintList(keys);
        }}},
      {"values",
       {1, 1,
        [](TAccessIniFile& ini, Arguments args) {
          platform::TStringList values;
          ini.ReadSectionValues(args[0], &values);
          PrintList(values);
        }}},
  };
  return commands;
}

int UsageError(const std::string& problem) {
  std::fprintf(stderr, "iniedit: %s (iniedit --help shows the usage)\n", problem.c_str());
  return kUsageError;
}

// args[0] names the file as a byte string, for messages and the help check; file is the name the file
// is opened by.
int Run(const std::vector<std::string>& args, const platform::TFilePath& file) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::fputs(kUsage, stdout);
    return kSuccess;
  }
  if (args.size() < 2) {
    return UsageError("expected a file and a command");
  }
  const auto command = Commands().find(args[1]);
  if (command == Commands().end()) {
    return UsageError("unknown command \"" + args[1] + "\"");
  }
  const Arguments operands = Arguments(args).subspan(2);
  if (operands.size() < command->second.minArguments || operands.size() > command->second.maxArguments) {
    return UsageError("wrong number of arguments for \"" + args[1] + "\"");
  }
  // The program's boundary: the platform's file errors end here as a message and an exit status.
  try {
    TAccessIniFile ini(file);
    command->second.run(ini, operands);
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
// Arguments come in UTF-16: the file name in any script; the rest must be written in the ANSI code
// page, as the file's content is, or it is a usage error.
int wmain(int argc, wchar_t** argv) {
  // The stored bytes go out unconverted: no CR before each LF.
  _setmode(_fileno(stdout), _O_BINARY);
  std::vector<std::string> args;
  platform::TFilePath file;
  for (int i = 1; i < argc; ++i) {
    const std::u16string argument(argv[i], argv[i] + std::char_traits<wchar_t>::length(argv[i]));
    if (i == 1) {
      file = platform::TFilePath(argument);
      args.push_back(platform::WideToAnsi(argument));
      continue;
    }
    std::optional<std::string> bytes = platform::WideToAnsiExact(argument);
    if (!bytes) {
      return UsageError("argument " + std::to_string(i) + " (\"" + platform::WideToAnsi(argument) +
                        "\") holds characters that the ANSI code page " + std::to_string(::GetACP()) +
                        " cannot write");
    }
    args.push_back(std::move(*bytes));
  }
  return Run(args, file);
}
#else
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const platform::TFilePath file(args.empty() ? std::string() : args[0]);
  return Run(args, file);
}
#endif
