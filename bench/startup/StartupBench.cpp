// startup_bench LABEL LAUNCHER TRACED MINIMAL BITMAP FLOOR [RUNS]
// LAUNCHER and TRACED are splashlauncher.exe and its traced build, each in a folder laid out with its
// .ini, a splash.png and startup_target.exe as target; beside LAUNCHER's folder, "app-at-once" and
// "app-at-once-traced" hold copies of the two whose target, in "target-at-once", shows its window as
// soon as it runs (started through each and directly, alternating with the rest); MINIMAL is
// startup_minimal_window.exe and BITMAP startup_bitmap_window.exe, the two floors; FLOOR is
// startup_floor_launcher.exe, the floor of any launcher, which starts the program of "target-at-once" at
// its entry point (alternating with the rest, as the launchers start it). The benchmark writes a 200
// % variant of the picture beside each splash.png (splash.scale-200.png, every pixel doubled) and runs twice:
// at 96 pixels per inch, where the launcher shows splash.png, and at 192, where it shows the variant; the
// bitmap floor gets the size of the picture shown. Each run starts the four in turn. Every figure
// counts from the moment just before the process was created: the window visible, its first paint on
// the screen (the pixel at the window's centre shows the picture's colour, or the floors' one colour),
// when the system created the target's process, the traced build's marks of its way there, and the
// floors' entry points. Then, from the target's window showing, the splash going and the launcher's
// exit; peak memory; and the DLLs each program has loaded when its window is first seen painted
// (taken in the unmeasured first start, so that reading them slows no measured one). The launcher
// also runs translucent ([Splash] Translucent=1), from a copy of its folder beside it, and with a fade
// (FadeIn and FadeOut of 300 ms) from another: its first frame that shows anything of the splash
// against the plain splash's first paint.
#include "Probe.h"

#include <objbase.h>
#include <psapi.h>
#include <tlhelp32.h>
#include <wincodec.h>
#include <wrl/client.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace startup;
using namespace std::chrono_literals;
using Microsoft::WRL::ComPtr;

// Every wait ends within seconds; the target shows its window a second after its start.
constexpr auto kTimeout = 10s;
constexpr DWORD kSettleMs = 200;

struct PeakMemory {
  SIZE_T workingSet = 0;
  SIZE_T privateBytes = 0;
};

using Samples = std::vector<double>;

struct ProgramFigures {
  Samples visible;
  Samples painted;
  Samples targetCreated;
  // Runs in which the target's process was created after the splash was seen painted; before a
  // sighting that still found it unpainted; or between the two, where polling cannot tell.
  int targetAfterPaint = 0;
  int targetBeforePaint = 0;
  int targetOrderUnresolved = 0;
  Samples targetWindowToSplashGone;
  Samples targetWindowToExit;
  // The launcher's own processor time, user and kernel, over its whole run.
  Samples processorTime;
  Samples closeToExit;
  std::map<std::string, Samples> marks;
  // The traced build's peak memory up to its marks, in KiB.
  std::map<std::string, Samples> privateAtMark;
  std::map<std::string, Samples> workingSetAtMark;
  PeakMemory memory;
  std::set<std::wstring> modulesAtPaint;
};

// A program that shows its window at once, started through its own launcher and directly.
struct AtOnceFigures {
  // From the launcher's, the floor launcher's or the program's start to the program's window visible.
  Samples throughLauncher;
  Samples throughFloor;
  Samples direct;
  // From the program's window visible to the splash gone; runs where the splash never showed count 0.
  Samples windowToSplashGone;
  int splashNeverShown = 0;
};

struct Figures {
  // Through the launcher and through its traced build, each in a folder of its own.
  AtOnceFigures atOnce;
  AtOnceFigures atOnceTraced;
  ProgramFigures minimal;
  ProgramFigures floor;
  ProgramFigures launcher;
  ProgramFigures traced;
  ProgramFigures translucent;
  // painted: the first frame of the fade-in that shows anything (the window's opacity above nothing).
  ProgramFigures faded;
};

// The value below which the given share of the samples lies, between the two nearest samples.
double Quantile(Samples values, double share) {
  if (values.empty()) {
    return 0;
  }
  std::ranges::sort(values);
  const double at = share * static_cast<double>(values.size() - 1);
  const auto below = static_cast<size_t>(at);
  const size_t above = std::min(below + 1, values.size() - 1);
  return values[below] + (at - static_cast<double>(below)) * (values[above] - values[below]);
}

double Median(Samples values) {
  return Quantile(std::move(values), 0.5);
}

double Maximum(const Samples& values) {
  return values.empty() ? 0 : *std::ranges::max_element(values);
}

// Unwinds, so that the programs started so far are ended on the way out.
[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what);
}

// The counters of a process that has ended may no longer be there, so the last reading that
// succeeded counts; the peaks only grow. The peak commit charge is the peak of private bytes.
void ReadPeakMemory(const Child& process, PeakMemory& peak) {
  PROCESS_MEMORY_COUNTERS counters{};
  if (::GetProcessMemoryInfo(process.Handle(), &counters, sizeof(counters))) {
    peak.workingSet = std::max(peak.workingSet, counters.PeakWorkingSetSize);
    peak.privateBytes = std::max(peak.privateBytes, counters.PeakPagefileUsage);
  }
}

double ProcessorMilliseconds(const Child& process) {
  FILETIME creation{};
  FILETIME exit{};
  FILETIME kernel{};
  FILETIME user{};
  if (!::GetProcessTimes(process.Handle(), &creation, &exit, &kernel, &user)) {
    return 0;
  }
  return static_cast<double>(ToTicks(kernel) + ToTicks(user)) / 1e4;
}

struct ComScope {
  ComScope() { ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
  ~ComScope() { ::CoUninitialize(); }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;
};

struct PictureFacts {
  // What the screen shows at the centre of the splash once painted: the picture's centre pixel,
  // blended over the button-face colour as the launcher draws it.
  COLORREF centre;
  UINT width;
  UINT height;
};

PictureFacts ReadPicture(const std::filesystem::path& picture) {
  ComPtr<IWICImagingFactory> factory;
  ComPtr<IWICBitmapDecoder> decoder;
  ComPtr<IWICBitmapFrameDecode> frame;
  ComPtr<IWICFormatConverter> converter;
  std::array<BYTE, 4> bgra{};
  UINT width = 0;
  UINT height = 0;
  const bool read =
      SUCCEEDED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_PPV_ARGS(&factory))) &&
      SUCCEEDED(factory->CreateDecoderFromFilename(picture.c_str(), nullptr, GENERIC_READ,
                                                   WICDecodeMetadataCacheOnDemand, &decoder)) &&
      SUCCEEDED(decoder->GetFrame(0, &frame)) && SUCCEEDED(frame->GetSize(&width, &height)) &&
      SUCCEEDED(factory->CreateFormatConverter(&converter)) &&
      SUCCEEDED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone,
                                      nullptr, 0.0, WICBitmapPaletteTypeCustom));
  const WICRect centre{static_cast<INT>(width / 2), static_cast<INT>(height / 2), 1, 1};
  const bool copied = read && SUCCEEDED(converter->CopyPixels(&centre, 4, 4, bgra.data()));
  if (!copied) {
    Fail("cannot read the sample picture " + picture.string());
  }
  const COLORREF background = ::GetSysColor(COLOR_BTNFACE);
  const auto blend = [&](BYTE channel, BYTE backgroundChannel) {
    return static_cast<BYTE>((channel * bgra[3] + backgroundChannel * (255 - bgra[3]) + 127) / 255);
  };
  return {RGB(blend(bgra[2], GetRValue(background)), blend(bgra[1], GetGValue(background)),
              blend(bgra[0], GetBValue(background))),
          width, height};
}

// The picture at twice its size, every pixel doubled, as a PNG file.
void WriteDoubledPicture(const std::filesystem::path& from, const std::filesystem::path& to) {
  ComPtr<IWICImagingFactory> factory;
  ComPtr<IWICBitmapDecoder> decoder;
  ComPtr<IWICBitmapFrameDecode> frame;
  ComPtr<IWICBitmapScaler> scaler;
  ComPtr<IWICStream> stream;
  ComPtr<IWICBitmapEncoder> encoder;
  ComPtr<IWICBitmapFrameEncode> target;
  UINT width = 0;
  UINT height = 0;
  WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
  const bool written =
      SUCCEEDED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_PPV_ARGS(&factory))) &&
      SUCCEEDED(factory->CreateDecoderFromFilename(from.c_str(), nullptr, GENERIC_READ,
                                                   WICDecodeMetadataCacheOnDemand, &decoder)) &&
      SUCCEEDED(decoder->GetFrame(0, &frame)) && SUCCEEDED(frame->GetSize(&width, &height)) &&
      SUCCEEDED(factory->CreateBitmapScaler(&scaler)) &&
      SUCCEEDED(scaler->Initialize(frame.Get(), width * 2, height * 2,
                                   WICBitmapInterpolationModeNearestNeighbor)) &&
      SUCCEEDED(factory->CreateStream(&stream)) &&
      SUCCEEDED(stream->InitializeFromFilename(to.c_str(), GENERIC_WRITE)) &&
      SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) &&
      SUCCEEDED(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache)) &&
      SUCCEEDED(encoder->CreateNewFrame(&target, nullptr)) && SUCCEEDED(target->Initialize(nullptr)) &&
      SUCCEEDED(target->SetSize(width * 2, height * 2)) && SUCCEEDED(target->SetPixelFormat(&format)) &&
      SUCCEEDED(target->WriteSource(scaler.Get(), nullptr)) && SUCCEEDED(target->Commit()) &&
      SUCCEEDED(encoder->Commit());
  if (!written) {
    Fail("cannot write the 200 % variant " + to.string());
  }
}

// The launcher's folder copied beside it, its settings asking for more of the splash ([Splash] lines); the
// copy's launcher. The splash's centre shows the same colour both ways, the picture being opaque there.
std::filesystem::path SettingsCopy(const std::filesystem::path& launcher, const std::wstring& suffix,
                                   const char* splashLines) {
  namespace fs = std::filesystem;
  const fs::path folder = launcher.parent_path();
  const fs::path copy = folder.parent_path() / (folder.filename().wstring() + suffix);
  fs::remove_all(copy);
  fs::create_directories(copy);
  const fs::path settings = fs::path(launcher.filename()).replace_extension(".ini");
  for (const fs::path& name : {fs::path("splash.png"), settings, launcher.filename()}) {
    fs::copy_file(folder / name, copy / name);
  }
  std::ofstream(copy / settings, std::ios::binary | std::ios::app) << "\r\n[Splash]\r\n" << splashLines;
  return copy / launcher.filename();
}

// The display's pixels per inch for the programs started while the object lives, as the user's
// display settings set them.
class DisplayPixelsPerInch {
public:
  explicit DisplayPixelsPerInch(DWORD pixelsPerInch) {
    ::RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                      &key_, nullptr);
    ::RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&pixelsPerInch),
                     sizeof(pixelsPerInch));
  }
  DisplayPixelsPerInch(const DisplayPixelsPerInch&) = delete;
  DisplayPixelsPerInch& operator=(const DisplayPixelsPerInch&) = delete;
  ~DisplayPixelsPerInch() {
    ::RegDeleteValueW(key_, L"LogPixels");
    ::RegCloseKey(key_);
  }

private:
  HKEY key_ = nullptr;
};

// An inheritable temporary file for a program's standard output, gone once every handle is closed.
UniqueHandle TemporaryOutput() {
  wchar_t folder[MAX_PATH];
  wchar_t name[MAX_PATH];
  if (::GetTempPathW(MAX_PATH, folder) == 0 || ::GetTempFileNameW(folder, L"sbt", 0, name) == 0) {
    Fail("cannot make a temporary file");
  }
  SECURITY_ATTRIBUTES inheritable{sizeof(inheritable), nullptr, TRUE};
  HANDLE file = ::CreateFileW(name, GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inheritable,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    Fail("cannot make a temporary file");
  }
  return UniqueHandle(file);
}

// The lines "NAME TICKS [PRIVATE_KIB WORKING_SET_KIB]" a program wrote to its output; the times as
// milliseconds from its start.
void ReadMarks(HANDLE output, const Child& program, ProgramFigures& figures) {
  ::SetFilePointer(output, 0, nullptr, FILE_BEGIN);
  std::string text(4096, '\0');
  DWORD read = 0;
  ::ReadFile(output, text.data(), static_cast<DWORD>(text.size()), &read, nullptr);
  text.resize(read);
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string name;
    SystemTicks ticks = 0;
    if (!(fields >> name >> ticks)) {
      continue;
    }
    figures.marks[name].push_back(program.SinceStart(ticks));
    double privateKiB = 0;
    double workingSetKiB = 0;
    if (fields >> privateKiB >> workingSetKiB) {
      figures.privateAtMark[name].push_back(privateKiB);
      figures.workingSetAtMark[name].push_back(workingSetKiB);
    }
  }
}

// The DLLs the process has loaded, by file name in lower case.
std::set<std::wstring> LoadedModules(DWORD processId) {
  std::set<std::wstring> modules;
  const UniqueHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPMODULE | TH32CS_SNAPMODULE32, processId));
  if (snapshot.get() == INVALID_HANDLE_VALUE) {
    return modules;
  }
  MODULEENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = ::Module32FirstW(snapshot.get(), &entry); more;
       more = ::Module32NextW(snapshot.get(), &entry)) {
    std::wstring name = entry.szModule;
    for (wchar_t& c : name) {
      c = static_cast<wchar_t>(std::towlower(c));
    }
    if (name.ends_with(L".dll")) {
      modules.insert(name);
    }
  }
  return modules;
}

struct StartSighting {
  HWND window;
  Clock::time_point visible;
  Clock::time_point lastUnpainted;
  Clock::time_point painted;
};

// Waits for the window to become visible and then for its centre to show the colour.
StartSighting WatchStart(const Child& program, const std::wstring& caption, COLORREF colour,
                         const char* what) {
  const auto deadline = Clock::now() + kTimeout;
  std::optional<HWND> window;
  Clock::time_point visible;
  Clock::time_point lastUnpainted;
  COLORREF lastSeen = CLR_INVALID;
  RECT lastRect{};
  while (Clock::now() < deadline) {
    if (!window) {
      window = VisibleWindowOf(program.Id(), caption);
      visible = Clock::now();
    }
    if (window) {
      lastSeen = ScreenColourAtCentre(*window);
      ::GetWindowRect(*window, &lastRect);
      const auto at = Clock::now();
      if (lastSeen == colour) {
        return {*window, visible, lastUnpainted, at};
      }
      lastUnpainted = at;
    }
    ::Sleep(1);
  }
  if (!window) {
    Fail(std::string(what) + " showed no window within 10 s");
  }
  // As last seen: the window may have gone since.
  const RECT& rect = lastRect;
  char seen[160];
  std::snprintf(seen, sizeof(seen), " (window at %ld,%ld size %ldx%ld, centre showing #%06lx, not #%06lx)",
                rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, lastSeen, colour);
  std::string ended;
  if (program.HasEnded()) {
    ended = " (it has ended, exit code " + std::to_string(program.ExitCode()) + ")";
  }
  Fail(std::string(what) + " was shown but never painted within 10 s" + seen + ended);
}

// When the window was last seen visible, or nothing when it stays for the whole timeout.
std::optional<Sighting<bool>> WaitUntilHidden(HWND window) {
  return WaitFor(kTimeout, [&] { return ::IsWindowVisible(window) ? std::nullopt : std::optional(true); });
}

void WaitUntilEnded(const Child& program, const char* what) {
  if (!WaitFor(kTimeout, [&] { return program.HasEnded() ? std::optional(true) : std::nullopt; })) {
    Fail(std::string(what) + " did not end within 10 s of its window going");
  }
}

// A floor: the minimal program, or with its arguments the bitmap floor, under its window's caption.
void MeasureFloor(const std::filesystem::path& program, const std::wstring& arguments, const wchar_t* caption,
                  ProgramFigures& figures, bool listModules = false) {
  const UniqueHandle output = TemporaryOutput();
  const Child minimal = Child::Start(program, program.parent_path(), output.get(), arguments);
  const std::string what = "the floor program " + program.filename().string();
  const StartSighting start = WatchStart(minimal, caption, kMinimalWindowColour, what.c_str());
  if (listModules) {
    figures.modulesAtPaint = LoadedModules(minimal.Id());
  }
  figures.visible.push_back(Milliseconds(start.visible - minimal.Started()));
  figures.painted.push_back(Milliseconds(start.painted - minimal.Started()));
  ReadPeakMemory(minimal, figures.memory);
  ::PostMessageW(start.window, WM_CLOSE, 0, 0);
  const auto gone = WaitUntilHidden(start.window);
  if (!gone) {
    Fail(what + "'s window stayed after it was asked to close");
  }
  WaitUntilEnded(minimal, what.c_str());
  figures.closeToExit.push_back(Milliseconds(Clock::now() - gone->at));
  ReadMarks(output.get(), minimal, figures);
}

void MeasureLauncher(const std::filesystem::path& program, COLORREF pictureColour, ProgramFigures& figures,
                     bool listModules = false) {
  const UniqueHandle output = TemporaryOutput();
  const Child launcher = Child::Start(program, program.parent_path(), output.get());
  const std::string what = "the launcher's splash (" + program.parent_path().filename().string() + ")";
  const StartSighting start = WatchStart(launcher, L"SplashForm", pictureColour, what.c_str());
  if (listModules) {
    figures.modulesAtPaint = LoadedModules(launcher.Id());
  }
  const double painted = Milliseconds(start.painted - launcher.Started());
  const double lastUnpainted = Milliseconds(start.lastUnpainted - launcher.Started());
  figures.visible.push_back(Milliseconds(start.visible - launcher.Started()));
  figures.painted.push_back(painted);

  const auto targetId = WaitFor(kTimeout, [&] { return ChildProcessOf(launcher); });
  if (!targetId) {
    Fail("the launcher started no target within 10 s");
  }
  const std::optional<Child> target = Child::Open(targetId->value);
  if (!target) {
    Fail("the target's process could not be opened");
  }
  const auto targetWindow = WaitFor(kTimeout, [&] { return VisibleWindowOf(targetId->value); });
  if (!targetWindow) {
    Fail("the target showed no window within 10 s of its start");
  }
  // Wine reports a process's creation time only once the process has set itself up.
  const double targetCreated = launcher.SinceStart(target->CreatedAt());
  figures.targetCreated.push_back(targetCreated);
  if (targetCreated > painted) {
    ++figures.targetAfterPaint;
  } else if (targetCreated < lastUnpainted) {
    ++figures.targetBeforePaint;
    std::printf(
        "  target process created at %.1f ms, the splash still unpainted at %.1f ms, painted at %.1f ms\n",
        targetCreated, lastUnpainted, painted);
  } else {
    ++figures.targetOrderUnresolved;
  }
  ReadPeakMemory(launcher, figures.memory);
  const auto splashGone = WaitUntilHidden(start.window);
  if (!splashGone) {
    Fail("the splash stayed for 10 s after the target's window showed");
  }
  WaitUntilEnded(launcher, "the launcher");
  figures.processorTime.push_back(ProcessorMilliseconds(launcher));
  figures.targetWindowToSplashGone.push_back(Milliseconds(splashGone->at - targetWindow->at));
  figures.targetWindowToExit.push_back(Milliseconds(Clock::now() - targetWindow->at));
  ReadPeakMemory(launcher, figures.memory);
  ReadMarks(output.get(), launcher, figures);
  target->Close();
}

// The launcher with a fade: from its start to the first frame that shows anything of the splash (the
// window's own opacity above nothing, and its centre no longer what lay beneath), then its end after the
// fade-out once the target's window is up.
void MeasureFadedLauncher(const std::filesystem::path& program, ProgramFigures& figures) {
  // What the screen shows where the splash will be centred, before it is there.
  const HDC screen = ::GetDC(nullptr);
  const COLORREF beneath =
      ::GetPixel(screen, ::GetSystemMetrics(SM_CXSCREEN) / 2, ::GetSystemMetrics(SM_CYSCREEN) / 2);
  ::ReleaseDC(nullptr, screen);
  const Child launcher = Child::Start(program, program.parent_path());
  const auto frame = WaitFor(kTimeout, [&]() -> std::optional<HWND> {
    const std::optional<HWND> window = VisibleWindowOf(launcher.Id(), L"SplashForm");
    BYTE opacity = 0;
    DWORD flags = 0;
    if (window && ::GetLayeredWindowAttributes(*window, nullptr, &opacity, &flags) &&
        (flags & LWA_ALPHA) != 0 && opacity > 0 && ScreenColourAtCentre(*window) != beneath) {
      return window;
    }
    return std::nullopt;
  });
  if (!frame) {
    Fail("the splash with a fade showed no frame within 10 s");
  }
  figures.painted.push_back(Milliseconds(frame->at - launcher.Started()));
  const auto targetId = WaitFor(kTimeout, [&] { return ChildProcessOf(launcher); });
  if (!targetId) {
    Fail("the launcher with a fade started no target within 10 s");
  }
  const std::optional<Child> target = Child::Open(targetId->value);
  const auto targetWindow = WaitFor(kTimeout, [&] { return VisibleWindowOf(targetId->value); });
  if (!target || !targetWindow) {
    Fail("the target of the launcher with a fade showed no window within 10 s of its start");
  }
  WaitUntilEnded(launcher, "the launcher with a fade");
  figures.targetWindowToExit.push_back(Milliseconds(Clock::now() - targetWindow->at));
  target->Close();
}

// The program that shows its window at once, through its launcher: the program's window and the splash,
// looked at every millisecond, whichever comes first.
void MeasureAtOnceThroughLauncher(const std::filesystem::path& program, AtOnceFigures& figures) {
  const Child launcher = Child::Start(program, program.parent_path());
  std::optional<HWND> splash;
  std::optional<Child> target;
  const auto targetWindow = WaitFor(kTimeout, [&]() -> std::optional<HWND> {
    if (!splash) {
      splash = VisibleWindowOf(launcher.Id(), L"SplashForm");
    }
    if (!target) {
      if (const std::optional<DWORD> id = ChildProcessOf(launcher)) {
        target = Child::Open(*id);
      }
    }
    return target ? VisibleWindowOf(target->Id()) : std::nullopt;
  });
  if (!targetWindow) {
    Fail("the program started at once showed no window within 10 s of the launcher's start");
  }
  figures.throughLauncher.push_back(Milliseconds(targetWindow->at - launcher.Started()));
  if (!splash) {
    splash = VisibleWindowOf(launcher.Id(), L"SplashForm");
  }
  if (splash) {
    const auto gone = WaitUntilHidden(*splash);
    if (!gone) {
      Fail("the splash stayed for 10 s after the program's window showed");
    }
    figures.windowToSplashGone.push_back(Milliseconds(gone->at - targetWindow->at));
  } else {
    figures.windowToSplashGone.push_back(0);
    ++figures.splashNeverShown;
  }
  WaitUntilEnded(launcher, "the launcher");
  target->Close();
}

// The program that shows its window at once, through the floor launcher, which is given its path.
void MeasureAtOnceThroughFloor(const std::filesystem::path& floorLauncher,
                               const std::filesystem::path& program, AtOnceFigures& figures) {
  const Child floor =
      Child::Start(floorLauncher, program.parent_path(), nullptr, L"\"" + program.wstring() + L"\"");
  std::optional<Child> target;
  const auto targetWindow = WaitFor(kTimeout, [&]() -> std::optional<HWND> {
    if (!target) {
      if (const std::optional<DWORD> id = ChildProcessOf(floor)) {
        target = Child::Open(*id);
      }
    }
    return target ? VisibleWindowOf(target->Id()) : std::nullopt;
  });
  if (!targetWindow) {
    Fail("the program started at once showed no window within 10 s of the floor launcher's start");
  }
  figures.throughFloor.push_back(Milliseconds(targetWindow->at - floor.Started()));
  WaitUntilEnded(floor, "the floor launcher");
  if (floor.ExitCode() != 0) {
    Fail("the floor launcher could not start the program");
  }
  target->Close();
}

void MeasureAtOnceDirect(const std::filesystem::path& program, AtOnceFigures& figures) {
  const Child target = Child::Start(program, program.parent_path());
  const auto window = WaitFor(kTimeout, [&] { return VisibleWindowOf(target.Id()); });
  if (!window) {
    Fail("the program started at once showed no window within 10 s of its start");
  }
  figures.direct.push_back(Milliseconds(window->at - target.Started()));
  target.Close();
}

void PrintAtOnce(const std::string& label, const AtOnceFigures& atOnce, const AtOnceFigures& traced) {
  const double through = Median(atOnce.throughLauncher);
  const double direct = Median(atOnce.direct);
  std::printf("%s: a program that shows its window at once, through the traced build: start to its window "
              "%.1f ms, %.2fx the direct start; its window shown to the splash gone: median %.1f ms, maximum "
              "%.1f ms\n",
              label.c_str(), Median(traced.throughLauncher), Median(traced.throughLauncher) / direct,
              Median(traced.windowToSplashGone), Maximum(traced.windowToSplashGone));
  std::printf("%s: a program that shows its window at once: start to its window through the launcher %.1f "
              "ms, started directly %.1f ms (medians): %.2fx, +%.1f ms\n",
              label.c_str(), through, direct, through / direct, through - direct);
  std::printf("%s: a program that shows its window at once: its window shown to the splash gone: median "
              "%.1f ms, maximum %.1f ms (goal 20 ms); the splash never showed in %d of %zu runs\n",
              label.c_str(), Median(atOnce.windowToSplashGone), Maximum(atOnce.windowToSplashGone),
              atOnce.splashNeverShown, atOnce.windowToSplashGone.size());
  const double floor = Median(atOnce.throughFloor);
  std::printf("%s: a program that shows its window at once: start to its window through the floor launcher "
              "%.1f ms (median), %.2fx the direct start; program's window: launcher / floor %.2fx, +%.1f ms "
              "(goal 1.15x); traced build / floor %.2fx\n",
              label.c_str(), floor, floor / direct, through / floor, through - floor,
              Median(traced.throughLauncher) / floor);
}

void PrintCell(const Samples* samples, const char* format) {
  if (samples == nullptr || samples->empty()) {
    std::printf("%10s", "");
  } else {
    std::printf(format, Median(*samples));
  }
}

const Samples* Find(const std::map<std::string, Samples>& samples, const char* name) {
  const auto found = samples.find(name);
  return found != samples.end() ? &found->second : nullptr;
}

// The median of each run's difference between its samples at two marks, over the runs that have both.
double MedianDifference(const std::map<std::string, Samples>& samples, const char* from, const char* to) {
  const Samples* start = Find(samples, from);
  const Samples* end = Find(samples, to);
  if (start == nullptr || end == nullptr || start->size() != end->size()) {
    return 0;
  }
  Samples steps;
  for (std::size_t i = 0; i < start->size(); ++i) {
    steps.push_back((*end)[i] - (*start)[i]);
  }
  return Median(steps);
}

// The median time from one mark to the next.
double MedianStep(const ProgramFigures& figures, const char* from, const char* to) {
  return MedianDifference(figures.marks, from, to);
}

std::string Utf8(const std::wstring& text) {
  std::string bytes;
  for (const wchar_t c : text) {
    bytes.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  }
  return bytes;
}

void PrintModules(const char* label, const char* heading, const std::set<std::wstring>& modules) {
  std::printf("%s: %s (%zu):", label, heading, modules.size());
  for (const std::wstring& module : modules) {
    std::printf(" %s", Utf8(module).c_str());
  }
  std::printf("\n");
}

// The DLLs at the first paint: the launcher's beside the minimal program's, and where they differ.
void PrintModules(const char* label, const Figures& warmUp) {
  const auto& launcher = warmUp.launcher.modulesAtPaint;
  const auto& minimal = warmUp.minimal.modulesAtPaint;
  std::set<std::wstring> launcherOnly;
  std::set<std::wstring> minimalOnly;
  std::ranges::set_difference(launcher, minimal, std::inserter(launcherOnly, launcherOnly.end()));
  std::ranges::set_difference(minimal, launcher, std::inserter(minimalOnly, minimalOnly.end()));
  PrintModules(label, "DLLs loaded at first paint, launcher", launcher);
  PrintModules(label, "DLLs loaded at first paint, minimal program", minimal);
  PrintModules(label, "DLLs only the launcher has loaded", launcherOnly);
  PrintModules(label, "DLLs only the minimal program has loaded", minimalOnly);
}

// One step: medians of the launcher, the traced build and the two floors, in milliseconds, and the
// traced build's peak memory (KiB) up to its mark of the step, if it has one.
void PrintRow(const char* step, const Samples* launcher, const Samples* traced, const Samples* minimal,
              const Samples* floor, const ProgramFigures& tracedFigures, const char* mark = nullptr) {
  std::printf("  %-40s", step);
  PrintCell(launcher, "%10.1f");
  PrintCell(traced, "%10.1f");
  PrintCell(minimal, "%10.1f");
  PrintCell(floor, "%10.1f");
  if (mark != nullptr) {
    PrintCell(Find(tracedFigures.privateAtMark, mark), "%14.0f");
    PrintCell(Find(tracedFigures.workingSetAtMark, mark), "%14.0f");
  }
  std::printf("\n");
}

// The figures of one series; the goal is for the painted ratio against the floor it names.
void Print(const std::string& label, int runs, const Figures& figures, const char* goal, UINT width,
           UINT height) {
  const ProgramFigures& launcher = figures.launcher;
  const ProgramFigures& traced = figures.traced;
  const ProgramFigures& minimal = figures.minimal;
  const ProgramFigures& floor = figures.floor;
  const char* name = label.c_str();
  const auto markRow = [&](const char* step, const char* mark) {
    PrintRow(step, nullptr, Find(traced.marks, mark), nullptr, nullptr, traced, mark);
  };
  std::printf(
      "%s: %d runs, alternating the minimal program, the bitmap floor (%u x %u), the launcher and its "
      "traced build\n",
      name, runs, width, height);
  std::printf("  %-40s%10s%10s%10s%10s%14s%14s\n", "ms from process start (medians)", "launcher", "traced",
              "minimal", "bitmap", "peak private", "peak working");
  PrintRow("entry point reached", nullptr, Find(traced.marks, "entry"), Find(minimal.marks, "entry"),
           Find(floor.marks, "entry"), traced, "entry");
  markRow("picture worker started", "picture-worker-started");
  markRow("picture file read (worker)", "picture-read");
  markRow("picture decoded (worker)", "picture-decoded");
  markRow("window created", "window-created");
  markRow("picture taken by the form", "picture-taken");
  markRow("settings read", "settings-read");
  markRow("window shown (ShowWindow returned)", "window-shown");
  PrintRow("window visible (seen)", &launcher.visible, &traced.visible, &minimal.visible, &floor.visible,
           traced);
  markRow("first paint done", "first-paint");
  PrintRow("painted: pixels on the screen (seen)", &launcher.painted, &traced.painted, &minimal.painted,
           &floor.painted, traced);
  PrintRow("target process created", &launcher.targetCreated, &traced.targetCreated, nullptr, nullptr,
           traced);
  markRow("CreateProcess returned", "target-created");
  markRow("first watch tick done", "first-tick");

  const double splashPainted = Median(launcher.painted);
  const double minimalPainted = Median(minimal.painted);
  const double floorPainted = Median(floor.painted);
  std::printf(
      "%s: start to splash painted: median %.1f ms; the minimal program painted in one colour %.1f ms, "
      "the bitmap floor %.1f ms: painted %.2fx the minimal program, %.2fx the bitmap floor (goal %s)\n",
      name, splashPainted, minimalPainted, floorPainted, splashPainted / minimalPainted,
      splashPainted / floorPainted, goal);
  const double throughFloor = Median(figures.atOnce.throughFloor);
  std::printf("%s: painted %.2fx the bitmap floor; program's window: launcher / floor %.2fx (%.1f against "
              "%.1f ms); its window shown to the splash gone: median %.1f ms, maximum %.1f ms\n",
              name, splashPainted / floorPainted, Median(figures.atOnce.throughLauncher) / throughFloor,
              Median(figures.atOnce.throughLauncher), throughFloor, Median(figures.atOnce.windowToSplashGone),
              Maximum(figures.atOnce.windowToSplashGone));
  // A median moves with the share of fast starts in a run, so the spread of single starts goes with it.
  const auto spread = [](const Samples& painted) {
    char text[64];
    std::snprintf(text, sizeof(text), "%.1f-%.1f (%.1f-%.1f)", Quantile(painted, 0.25),
                  Quantile(painted, 0.75), Quantile(painted, 0), Quantile(painted, 1));
    return std::string(text);
  };
  std::printf(
      "%s: start to painted in single starts, ms, quartiles (fastest-slowest): launcher %s, traced %s, "
      "minimal program %s, bitmap floor %s\n",
      name, spread(launcher.painted).c_str(), spread(traced.painted).c_str(), spread(minimal.painted).c_str(),
      spread(floor.painted).c_str());
  const double translucentPainted = Median(figures.translucent.painted);
  std::printf("%s: translucent splash painted: median %.1f ms: %.2fx the minimal program, %.2fx the plain "
              "splash\n",
              name, translucentPainted, translucentPainted / minimalPainted,
              translucentPainted / splashPainted);
  const double fadedFirstFrame = Median(figures.faded.painted);
  std::printf(
      "%s: splash with a fade (FadeIn=300, FadeOut=300): start to its first frame on the screen (opacity "
      "above nothing, its centre changed): median %.1f ms, %.2fx the plain splash painted (%.1f ms), +%.1f "
      "ms; target window shown "
      "to launcher exit: median %.1f ms (the plain splash %.1f ms)\n",
      name, fadedFirstFrame, fadedFirstFrame / splashPainted, splashPainted, fadedFirstFrame - splashPainted,
      Median(figures.faded.targetWindowToExit), Median(launcher.targetWindowToExit));
  std::printf("%s: start to window visible: launcher %.2fx the minimal program, %.2fx the bitmap floor\n",
              name, Median(launcher.visible) / Median(minimal.visible),
              Median(launcher.visible) / Median(floor.visible));
  std::printf(
      "%s: traced steps (medians of each run's difference): worker started %.2f ms after the entry, "
      "picture chosen and read %.2f ms, decoded into the window's bitmap %.2f ms, done %.2f ms before "
      "the form took it; entry to window created %.2f ms; settings read %.2f ms\n",
      name, MedianStep(traced, "entry", "picture-worker-started"),
      MedianStep(traced, "picture-worker-started", "picture-read"),
      MedianStep(traced, "picture-read", "picture-decoded"),
      MedianStep(traced, "picture-decoded", "picture-taken"), MedianStep(traced, "entry", "window-created"),
      MedianStep(traced, "picture-taken", "settings-read"));
  for (const auto& [who, figuresOf] :
       {std::pair{"launcher", &launcher}, std::pair{"traced build", &traced}}) {
    std::printf(
        "%s: %s: target process created after the splash was painted in %d of %d runs; before it in %d, "
        "too close to tell in %d\n",
        name, who, figuresOf->targetAfterPaint, runs, figuresOf->targetBeforePaint,
        figuresOf->targetOrderUnresolved);
  }
  std::printf("%s: target window shown to splash gone:   median %.1f ms, maximum %.1f ms\n", name,
              Median(launcher.targetWindowToSplashGone), Maximum(launcher.targetWindowToSplashGone));
  std::printf("%s: target window shown to launcher exit: median %.1f ms, maximum %.1f ms\n", name,
              Median(launcher.targetWindowToExit), Maximum(launcher.targetWindowToExit));
  std::printf("%s: processor time of the whole run, medians: launcher %.1f ms, traced build %.1f ms\n", name,
              Median(launcher.processorTime), Median(traced.processorTime));
  std::printf("%s: minimal program, window gone to exit: median %.1f ms\n", name,
              Median(minimal.closeToExit));
  std::printf(
      "%s: peak private bytes, the two launcher columns: launcher %.0f KiB, traced (or compared) build "
      "%.0f KiB\n",
      name, static_cast<double>(launcher.memory.privateBytes) / 1024,
      static_cast<double>(traced.memory.privateBytes) / 1024);
  std::printf("%s: peak working set:    launcher %.0f KiB, minimal program %.0f KiB, bitmap floor %.0f KiB\n",
              name, static_cast<double>(launcher.memory.workingSet) / 1024,
              static_cast<double>(minimal.memory.workingSet) / 1024,
              static_cast<double>(floor.memory.workingSet) / 1024);
  const double bitmapKiB = static_cast<double>(width) * height * 4 / 1024;
  const double aboveFloors =
      (static_cast<double>(launcher.memory.privateBytes) - static_cast<double>(minimal.memory.privateBytes)) /
          1024 -
      bitmapKiB;
  std::printf("%s: peak private bytes:  launcher %.0f KiB, minimal program %.0f KiB, bitmap floor %.0f KiB; "
              "launcher minus minimal program minus the picture's bitmap (%.0f KiB): %.0f KiB\n",
              name, static_cast<double>(launcher.memory.privateBytes) / 1024,
              static_cast<double>(minimal.memory.privateBytes) / 1024,
              static_cast<double>(floor.memory.privateBytes) / 1024, bitmapKiB, aboveFloors);
  // Under Wine any thread adds about 1 MiB to the process's private bytes, whatever the stack asked
  // for; Windows commits only the stack pages a thread touches. The traced build's marks show the
  // worker's share: it marks first thing, before it reads anything.
  const double workerThreadKiB = MedianDifference(traced.privateAtMark, "entry", "picture-worker-started");
  std::printf(
      "%s: of it, the picture worker's thread (traced build: peak private bytes at the worker's first "
      "mark minus at the entry) %.0f KiB; the rest %.0f KiB\n",
      name, workerThreadKiB, aboveFloors - workerThreadKiB);
}

// One series at the display's pixels per inch: a warm-up, then the runs.
void RunSeries(const std::string& label, const std::filesystem::path& launcher,
               const std::filesystem::path& traced, const std::filesystem::path& translucent,
               const std::filesystem::path& faded, const std::filesystem::path& minimal,
               const std::filesystem::path& bitmap, const std::filesystem::path& floorLauncher,
               const std::filesystem::path& atOnceLauncher, const std::filesystem::path& atOnceTraced,
               const std::filesystem::path& atOnceTarget, const PictureFacts& picture, int runs,
               const char* goal, bool listModules) {
  const std::wstring size = std::to_wstring(picture.width) + L" " + std::to_wstring(picture.height);
  // Now and then a window under Wine and openbox is never seen painted (seen with the floors as with
  // the launcher): that start is left out and said.
  int unmeasured = 0;
  const auto attempt = [&](const std::function<void()>& measure) {
    try {
      measure();
    } catch (const std::runtime_error& error) {
      ++unmeasured;
      std::printf("  a start left out: %s\n", error.what());
    }
  };
  // One unmeasured start of each, so that none pays alone for Wine loading its libraries.
  Figures warmUp;
  attempt([&] { MeasureFloor(minimal, {}, L"MinimalWindow", warmUp.minimal, listModules); });
  attempt([&] { MeasureFloor(bitmap, size, L"BitmapWindow", warmUp.floor); });
  attempt([&] { MeasureLauncher(launcher, picture.centre, warmUp.launcher, listModules); });
  attempt([&] { MeasureLauncher(traced, picture.centre, warmUp.traced); });
  attempt([&] { MeasureLauncher(translucent, picture.centre, warmUp.translucent); });
  attempt([&] { MeasureFadedLauncher(faded, warmUp.faded); });
  attempt([&] { MeasureAtOnceThroughLauncher(atOnceLauncher, warmUp.atOnce); });
  attempt([&] { MeasureAtOnceThroughLauncher(atOnceTraced, warmUp.atOnceTraced); });
  attempt([&] { MeasureAtOnceDirect(atOnceTarget, warmUp.atOnce); });
  attempt([&] { MeasureAtOnceThroughFloor(floorLauncher, atOnceTarget, warmUp.atOnce); });
  // Each program takes each place in the turn equally often, and the desktop settles between starts.
  // The turn also runs backwards every other four runs, so that each program follows each of the
  // others equally often: a program always started just after the same other one was measured up to
  // 10 ms slower than the same exe in another place (the same traced build in both launcher columns).
  Figures figures;
  const std::array<std::function<void()>, 10> measures = {
      [&] { MeasureFloor(minimal, {}, L"MinimalWindow", figures.minimal); },
      [&] { MeasureFloor(bitmap, size, L"BitmapWindow", figures.floor); },
      [&] { MeasureLauncher(launcher, picture.centre, figures.launcher); },
      [&] { MeasureLauncher(traced, picture.centre, figures.traced); },
      [&] { MeasureLauncher(translucent, picture.centre, figures.translucent); },
      [&] { MeasureFadedLauncher(faded, figures.faded); },
      [&] { MeasureAtOnceThroughLauncher(atOnceLauncher, figures.atOnce); },
      [&] { MeasureAtOnceThroughLauncher(atOnceTraced, figures.atOnceTraced); },
      [&] { MeasureAtOnceDirect(atOnceTarget, figures.atOnce); },
      [&] { MeasureAtOnceThroughFloor(floorLauncher, atOnceTarget, figures.atOnce); }};
  const std::size_t count = measures.size();
  for (int run = 0; run < runs; ++run) {
    const bool backwards = (static_cast<std::size_t>(run) / count) % 2 == 1;
    for (std::size_t turn = 0; turn < count; ++turn) {
      ::Sleep(kSettleMs);
      const std::size_t step = backwards ? count - turn : turn;
      attempt(measures[(static_cast<std::size_t>(run) + step) % count]);
    }
  }
  Print(label, runs, figures, goal, picture.width, picture.height);
  std::printf("%s: starts left out: %d of %zu\n", label.c_str(), unmeasured, (runs + 1) * count);
  PrintAtOnce(label, figures.atOnce, figures.atOnceTraced);
  if (listModules) {
    PrintModules(label.c_str(), warmUp);
  }
}

int Run(int argc, char** argv) {
  if (argc < 7) {
    Fail("usage: startup_bench LABEL LAUNCHER TRACED MINIMAL BITMAP FLOOR [RUNS]");
  }
  const std::string label = argv[1];
  const std::filesystem::path launcher = argv[2];
  const std::filesystem::path traced = argv[3];
  const std::filesystem::path minimal = argv[4];
  const std::filesystem::path bitmap = argv[5];
  const std::filesystem::path floorLauncher = argv[6];
  const int runs = argc > 7 ? std::atoi(argv[7]) : 20;
  const std::filesystem::path plain = launcher.parent_path() / "splash.png";
  const std::filesystem::path doubled = launcher.parent_path() / "splash.scale-200.png";
  const std::filesystem::path translucent = SettingsCopy(launcher, L"-translucent", "Translucent=1\r\n");
  const std::filesystem::path faded = SettingsCopy(launcher, L"-faded", "FadeIn=300\r\nFadeOut=300\r\n");
  // Laid out beside the launcher's folder: a launcher whose program shows its window at once.
  const std::filesystem::path atOnceLauncher =
      launcher.parent_path().parent_path() / "app-at-once" / launcher.filename();
  const std::filesystem::path atOnceTraced =
      launcher.parent_path().parent_path() / "app-at-once-traced" / launcher.filename();
  const std::filesystem::path atOnceTarget =
      launcher.parent_path().parent_path() / "target-at-once" / "startup_target.exe";
  PictureFacts plainFacts{};
  PictureFacts doubledFacts{};
  {
    // COM only for this: a thread that has it and pumps no messages holds up the messages that other
    // programs' windows send to every window, and the programs measured would wait for it.
    const ComScope com;
    for (const std::filesystem::path& program :
         {launcher, traced, translucent, faded, atOnceLauncher, atOnceTraced}) {
      WriteDoubledPicture(program.parent_path() / "splash.png",
                          program.parent_path() / "splash.scale-200.png");
    }
    plainFacts = ReadPicture(plain);
    doubledFacts = ReadPicture(doubled);
  }
  RunSeries(label + " 96 dpi", launcher, traced, translucent, faded, minimal, bitmap, floorLauncher,
            atOnceLauncher, atOnceTraced, atOnceTarget, plainFacts, runs, "1.15x the bitmap floor", true);
  const DisplayPixelsPerInch display(192);
  RunSeries(label + " 192 dpi", launcher, traced, translucent, faded, minimal, bitmap, floorLauncher,
            atOnceLauncher, atOnceTraced, atOnceTarget, doubledFacts, runs, "1.15x the bitmap floor", false);
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "startup_bench: %s\n", error.what());
    return 1;
  }
}
