// The processes the end-to-end tests start, and the group that ends them all.
#pragma once

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace e2e {

struct HandleCloser {
  void operator()(HANDLE handle) const { ::CloseHandle(handle); }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

// Every process started into it, and every process those start in turn, is killed with it: a target
// that a launcher started just before its test case failed is not left running.
class ProcessGroup {
public:
  ProcessGroup();
  ProcessGroup(const ProcessGroup&) = delete;
  ProcessGroup& operator=(const ProcessGroup&) = delete;
  ~ProcessGroup();

  HANDLE Handle() const { return job_.get(); }

private:
  UniqueHandle job_;
};

// How a test starts a program beyond its name and folder.
struct StartOptions {
  // Put after the quoted program name and one blank, as written.
  std::wstring arguments;
  // Handed on in the start-up record.
  std::optional<WORD> showCommand;
  // Named at creation; 0 names none.
  DWORD priorityClass = 0;
  // Where the program's standard output and error go, as an installer that captures them would
  // hand them on (inherited); none leaves them as they are.
  HANDLE output = nullptr;
  // The start-up record's title, with further flags of the record: a shortcut's path with
  // STARTF_TITLEISLINKNAME, as the shell names a pinned shortcut.
  std::optional<std::wstring> title;
  DWORD startupFlags = 0;
  // As the shell starts a program: with no console and no standard handles. Otherwise the program, a
  // console program's child, is given the test's standard handles (so Wine does).
  bool fromShell = false;
};

// A process this test started or opened. Whatever still runs when the object goes is killed, so a
// hung launcher never outlives its test case.
class Process {
public:
  // Runs the program in the group with its quoted path as its command line, then the arguments.
  static Process Start(const std::filesystem::path& program, const std::filesystem::path& currentDir,
                       const ProcessGroup& group, const StartOptions& options = {});
  // Nothing when the process has ended already.
  static std::optional<Process> Open(DWORD processId);

  Process(Process&&) noexcept = default;
  Process& operator=(Process&&) noexcept = default;
  ~Process();

  DWORD Id() const { return id_; }
  HANDLE Handle() const { return handle_.get(); }
  bool IsRunning() const;
  // The exit code, or nothing when the process still runs after the timeout.
  std::optional<DWORD> WaitForExit(std::chrono::milliseconds timeout) const;
  void Kill() const;

private:
  Process(UniqueHandle handle, DWORD id) : handle_(std::move(handle)), id_(id) {}

  UniqueHandle handle_;
  DWORD id_ = 0;
};

} // namespace e2e
