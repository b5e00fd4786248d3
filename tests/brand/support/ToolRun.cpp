// Runs a shipped console tool in a scratch folder and takes its exit code and output.
#include "support/ToolRun.h"

#include "support/TempFolder.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

namespace brand {

namespace {

struct HandleCloser {
  void operator()(HANDLE handle) const { ::CloseHandle(handle); }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

// Quoted as the C runtime splits a command line: backslashes before a quote are doubled, a quote is
// escaped with one.
std::wstring Quoted(const std::wstring& argument) {
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t unit : argument) {
    if (unit == L'\\') {
      ++backslashes;
    } else if (unit == L'"') {
      quoted.append(backslashes + 1, L'\\');
      backslashes = 0;
    } else {
      backslashes = 0;
    }
    quoted.push_back(unit);
  }
  quoted.append(backslashes, L'\\');
  return quoted + L"\"";
}

} // namespace

ToolResult RunTool(const std::filesystem::path& program, const std::vector<std::wstring>& arguments,
                   const std::filesystem::path& scratch) {
  // Apart from the folder the program runs in, and removed without waiting for whatever Wine's console
  // host still holds of it.
  const e2e::TempFolder errorsFolder;
  const std::filesystem::path errorsFile = errorsFolder.Path() / "stderr.txt";
  ToolResult result;
  {
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const UniqueHandle errors(::CreateFileW(errorsFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inheritable,
                                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (errors.get() == INVALID_HANDLE_VALUE) {
      throw std::runtime_error("cannot make the file for standard error");
    }
    std::wstring commandLine = Quoted(program.wstring());
    for (const std::wstring& argument : arguments) {
      commandLine += L" " + Quoted(argument);
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = errors.get();
    startup.hStdError = errors.get();
    PROCESS_INFORMATION started{};
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                          nullptr, scratch.c_str(), &startup, &started)) {
      const DWORD error = ::GetLastError();
      throw std::runtime_error("cannot start " + program.string() + ": error " + std::to_string(error));
    }
    const UniqueHandle process(started.hProcess);
    const UniqueHandle thread(started.hThread);
    if (::WaitForSingleObject(process.get(), 60'000) != WAIT_OBJECT_0) {
      ::TerminateProcess(process.get(), 1);
      throw std::runtime_error(program.string() + " still runs after a minute");
    }
    ::GetExitCodeProcess(process.get(), &result.exitCode);
  }
  {
    std::ifstream in(errorsFile, std::ios::binary);
    result.errors.assign(std::istreambuf_iterator<char>(in), {});
  }
  return result;
}

} // namespace brand
