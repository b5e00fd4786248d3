// A test case's folder with the launcher, its settings, its picture and a target, and its run.
#include "support/LauncherCase.h"

#include "support/Poll.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace e2e {

namespace fs = std::filesystem;

namespace {

// The build names the launcher (SPLASH_OUTPUT_NAME).
constexpr auto kLauncherName = SPLASH_LAUNCHER_FILE;
constexpr auto kTargetProgramName = L"e2e_target.exe";
constexpr auto kConsoleTargetProgramName = L"e2e_console_target.exe";
constexpr auto kSpeakingTargetProgramName = L"e2e_speaking_target.exe";

const wchar_t* ProgramName(ProgramKind kind) {
  switch (kind) {
  case ProgramKind::Console:
    return kConsoleTargetProgramName;
  case ProgramKind::Speaking:
    return kSpeakingTargetProgramName;
  case ProgramKind::Windowed:
    break;
  }
  return kTargetProgramName;
}

std::optional<TargetRecord> ReadRecord(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  TargetRecord record;
  std::string line;
  while (std::getline(in, line)) {
    const size_t equals = line.find('=');
    const std::string name = line.substr(0, equals);
    const std::string value = equals == std::string::npos ? "" : line.substr(equals + 1);
    if (name == "process_id") {
      record.processId = static_cast<DWORD>(std::stoul(value));
    } else if (name == "command_line") {
      record.commandLine = value;
    } else if (name == "current_directory") {
      record.currentDirectory = value;
    } else if (name == "priority_class") {
      record.priorityClass = static_cast<DWORD>(std::stoul(value));
    } else if (name == "startup_flags") {
      record.startupFlags = static_cast<DWORD>(std::stoul(value));
    } else if (name == "show_window") {
      record.showWindow = static_cast<WORD>(std::stoul(value));
    } else if (name == "title") {
      record.title = value;
    } else if (name == "wrote_output") {
      record.wroteOutput = value == "1";
    }
  }
  return record;
}

} // namespace

fs::path TestProgramDir() {
  std::wstring path(MAX_PATH, L'\0');
  path.resize(::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  return fs::path(path).parent_path();
}

fs::path BuiltLauncher() {
  return TestProgramDir() / kLauncherName;
}

void WriteFile(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

LauncherCase::LauncherCase() : LauncherCase(BuiltLauncher()) {}

LauncherCase::LauncherCase(const fs::path& launcher, const fs::path& appFolderName)
    : appDir_(Root() / appFolderName), currentDir_(Root() / "current dir"),
      launcher_(appDir_ / launcher.filename()) {
  fs::create_directories(appDir_);
  fs::create_directories(currentDir_);
  fs::copy_file(launcher, launcher_);
}

fs::path LauncherCase::InstallTarget(const fs::path& relativePath, std::string_view windowScript,
                                     ProgramKind kind) {
  target_ = InstallProgram(relativePath, windowScript, kind);
  return target_;
}

fs::path LauncherCase::InstallProgram(const fs::path& relativePath, std::string_view windowScript,
                                      ProgramKind kind) const {
  const fs::path program = Root() / relativePath;
  fs::create_directories(program.parent_path());
  fs::copy_file(TestProgramDir() / ProgramName(kind), program);
  WriteFile(program.parent_path() / (kind == ProgramKind::Speaking ? "speech.txt" : "windows.txt"),
            windowScript);
  return program;
}

void LauncherCase::WriteIni(std::string_view text) const {
  WriteFile(IniPath(), text);
}

void LauncherCase::WriteIniFullPath(std::string_view value) const {
  WriteIni("[Delphi]\r\nFullPath=" + std::string(value) + "\r\n");
}

void LauncherCase::WriteSplash(std::string_view bytes) const {
  WriteFile(appDir_ / "splash.png", bytes);
}

Process LauncherCase::StartLauncher(const StartOptions& options) const {
  return StartLauncherIn(currentDir_, options);
}

Process LauncherCase::StartLauncherIn(const fs::path& currentDir, const StartOptions& options) const {
  return Process::Start(launcher_, currentDir, processes_, options);
}

fs::path LauncherCase::RecordPath() const {
  return target_.empty() ? fs::path() : target_.parent_path() / "record.txt";
}

std::optional<TargetRecord> LauncherCase::WaitForTargetRecord(std::chrono::milliseconds timeout) const {
  std::optional<TargetRecord> record;
  PollUntil(timeout, [&] {
    record = ReadRecord(RecordPath());
    return record.has_value();
  });
  return record;
}

std::optional<TargetRecord> LauncherCase::WaitForRecordOf(const fs::path& relativePath,
                                                          std::chrono::milliseconds timeout) const {
  std::optional<TargetRecord> record;
  PollUntil(timeout, [&] {
    record = ReadRecord((Root() / relativePath).parent_path() / "record.txt");
    return record.has_value();
  });
  return record;
}

bool LauncherCase::TargetStarted() const {
  return fs::exists(RecordPath());
}

int LauncherCase::TargetStarts() const {
  std::ifstream in(target_.parent_path() / "starts.txt");
  int starts = 0;
  for (std::string line; std::getline(in, line);) {
    ++starts;
  }
  return starts;
}

std::vector<std::string> LauncherCase::AppFolderState() const {
  std::vector<std::string> state;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(appDir_)) {
    std::ostringstream line;
    line << fs::relative(entry.path(), appDir_).string();
    if (entry.is_regular_file()) {
      line << " " << entry.file_size() << " bytes, written "
           << entry.last_write_time().time_since_epoch().count();
    }
    state.push_back(line.str());
  }
  std::ranges::sort(state);
  return state;
}

} // namespace e2e
