#include "launcher/MainUnit.h"
#include "platform/win32/Application.h"
#include "platform/win32/DllSearch.h"
#include "platform/win32/StartupRecord.h"
#include "platform/win32/StartupTrace.h"

#include <windows.h>

#include <memory>
#include <utility>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  platform::StartupMark(platform::ssEntry);
  platform::RestrictDllSearchToSystem();
  platform::TStartupRecord startup = platform::ProgramStartupRecord();
  const std::optional<HMONITOR> monitor = platform::ShellMonitor(startup);
  const int pixelsPerInch = platform::TForm::ScreenPixelsPerInch(monitor);
  // The program's start goes on beside the window's making.
  std::unique_ptr<TEntryStart> entry = TSplashForm::BeginAtEntry(startup);
  // Read and decoded while the window is being made.
  TSplashForm::TPictureRead picture = TSplashForm::StartReadingPicture(pixelsPerInch);
  platform::TApplication& application = platform::Application();
  application.Initialize();
  application.SetMainFormOnTaskBar(true);
  application.CreateForm(SplashForm, std::move(picture), std::move(entry), std::move(startup), monitor,
                         pixelsPerInch);
  application.Run();
  return 0;
}
