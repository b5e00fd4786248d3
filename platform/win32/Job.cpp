// The job object, its completion port and the questions asked of it.
#include "platform/win32/Job.h"

namespace platform {

namespace {

// Marks the packet Wake posts, which no message of the job carries.
constexpr ULONG_PTR kWakeKey = 1;
constexpr ULONG_PTR kJobKey = 2;

} // namespace

std::optional<TJob> TJob::Create() {
  TUniqueHandle job(::CreateJobObjectW(nullptr, nullptr));
  TUniqueHandle port(::CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1));
  if (!job || !port) {
    return std::nullopt;
  }
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_BREAKAWAY_OK;
  JOBOBJECT_ASSOCIATE_COMPLETION_PORT association{};
  association.CompletionKey = reinterpret_cast<void*>(kJobKey);
  association.CompletionPort = port.get();
  if (!::SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &limits, sizeof(limits)) ||
      !::SetInformationJobObject(job.get(), JobObjectAssociateCompletionPortInformation, &association,
                                 sizeof(association))) {
    return std::nullopt;
  }
  return TJob(std::move(job), std::move(port));
}

bool TJob::Assign(HANDLE process) const {
  return ::AssignProcessToJobObject(FJob.get(), process) != FALSE;
}

bool TJob::Holds(HANDLE process) const {
  BOOL holds = FALSE;
  return ::IsProcessInJob(process, FJob.get(), &holds) && holds;
}

bool TJob::HoldsProcess(std::uint32_t processId) const {
  // Wine answers the question only for a handle with the full right to query; the system takes the
  // limited one as well.
  const TUniqueHandle process(::OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, processId));
  return process && Holds(process.get());
}

std::vector<std::uint32_t> TJob::ProcessIds() const {
  // The list's header, then room for the ids; grown while the job holds more.
  std::vector<ULONG_PTR> buffer(2 + 16);
  for (;;) {
    auto* list = reinterpret_cast<JOBOBJECT_BASIC_PROCESS_ID_LIST*>(buffer.data());
    const auto bytes = static_cast<DWORD>(buffer.size() * sizeof(ULONG_PTR));
    const BOOL complete =
        ::QueryInformationJobObject(FJob.get(), JobObjectBasicProcessIdList, list, bytes, nullptr);
    if (complete || ::GetLastError() == ERROR_MORE_DATA) {
      if (list->NumberOfProcessIdsInList < list->NumberOfAssignedProcesses) {
        buffer.resize(2 + list->NumberOfAssignedProcesses + 16);
        continue;
      }
      std::vector<std::uint32_t> ids;
      ids.reserve(list->NumberOfProcessIdsInList);
      for (DWORD i = 0; i < list->NumberOfProcessIdsInList; ++i) {
        ids.push_back(static_cast<std::uint32_t>(list->ProcessIdList[i]));
      }
      return ids;
    }
    return {};
  }
}

bool TJob::WaitUntilEmpty(const std::function<void(std::uint32_t processId)>& joined) const {
  for (;;) {
    DWORD message = 0;
    ULONG_PTR key = 0;
    OVERLAPPED* detail = nullptr;
    if (!::GetQueuedCompletionStatus(FPort.get(), &message, &key, &detail, INFINITE)) {
      return false;
    }
    if (key == kWakeKey) {
      return false;
    }
    if (key != kJobKey) {
      continue;
    }
    if (message == JOB_OBJECT_MSG_ACTIVE_PROCESS_ZERO) {
      return true;
    }
    if (message == JOB_OBJECT_MSG_NEW_PROCESS) {
      // The message's detail is the process's id.
      joined(static_cast<std::uint32_t>(reinterpret_cast<ULONG_PTR>(detail)));
    }
  }
}

void TJob::Wake() const {
  ::PostQueuedCompletionStatus(FPort.get(), 0, kWakeKey, nullptr);
}

} // namespace platform
