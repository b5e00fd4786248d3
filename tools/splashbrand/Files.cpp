// The files splashbrand reads, whether two names lead to one file, and the system's reasons.
#include "Files.h"

#include "platform/FileSystem.h"
#include "platform/win32/SystemMessage.h"
#include "platform/win32/WideText.h"

#include <windows.h>

#include <algorithm>
#include <memory>

namespace splashbrand {

namespace {

struct HandleCloser {
  void operator()(HANDLE handle) const { ::CloseHandle(handle); }
};
using FileHandle = std::unique_ptr<void, HandleCloser>;

FileHandle Open(const std::wstring& path, DWORD access, DWORD disposition) {
  HANDLE handle = ::CreateFileW(path.c_str(), access, FILE_SHARE_READ, nullptr, disposition,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
  return FileHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

} // namespace

std::wstring SystemMessage(unsigned long error, const std::wstring& subject) {
  const std::u16string message = platform::SystemMessage(error, platform::Utf16(subject));
  return {message.begin(), message.end()};
}

std::optional<Bytes> ReadWholeFile(const std::wstring& path, std::wstring& reason) {
  const FileHandle file = Open(path, GENERIC_READ, OPEN_EXISTING);
  LARGE_INTEGER size{};
  if (!file || !::GetFileSizeEx(file.get(), &size)) {
    reason = SystemMessage(::GetLastError(), path);
    return std::nullopt;
  }
  Bytes bytes(static_cast<std::size_t>(size.QuadPart));
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD read = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
    if (!::ReadFile(file.get(), bytes.data() + done, chunk, &read, nullptr) || read == 0) {
      reason = SystemMessage(::GetLastError(), path);
      return std::nullopt;
    }
    done += read;
  }
  return bytes;
}

bool SameFile(const std::wstring& first, const std::wstring& second) {
  return platform::SameFile(platform::Utf16(first), platform::Utf16(second));
}

TempFileBeside::TempFileBeside(const std::wstring& neighbour)
    : neighbour_(platform::FullPathName(platform::Utf16(neighbour)).System()) {
  const std::size_t slash = neighbour_.find_last_of(L"\\/");
  const std::wstring folder = slash == std::wstring::npos ? L"." : neighbour_.substr(0, slash + 1);
  std::wstring path(MAX_PATH, L'\0');
  if (::GetTempFileNameW(folder.c_str(), L"sbr", 0, path.data())) {
    path_ = path.c_str();
  }
}

TempFileBeside::~TempFileBeside() {
  if (!path_.empty()) {
    ::DeleteFileW(path_.c_str());
  }
}

bool TempFileBeside::Write(ByteView bytes) const {
  const FileHandle file = Open(path_, GENERIC_WRITE, CREATE_ALWAYS);
  DWORD written = 0;
  return file && ::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

bool TempFileBeside::MoveIntoPlace() {
  if (!::MoveFileExW(path_.c_str(), neighbour_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return false;
  }
  path_.clear();
  return true;
}

} // namespace splashbrand
