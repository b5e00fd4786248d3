// The launcher's entry point: the settings read and the program started, the picture's reading begun,
// then the splash window made and run.
#include "gui/Application.h"
#include "launcher/splash/MainUnit.h"
#include "launcher/trace/StartupTrace.h"
#include "platform/win32/DllSearch.h"
#include "platform/win32/StartupRecord.h"

#include <windows.h>

#include <optional>
#include <utility>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  launcher::trace::StartupMark(launcher::trace::ssEntry);
  platform::RestrictDllSearchToSystem();
  platform::TStartupRecord startup = platform::ProgramStartupRecord();
  const std::optional<HMONITOR> monitor = platform::ShellMonitor(startup);
  const int pixelsPerInch = gui::TForm::ScreenPixelsPerInch(monitor);
  // The program's start goes on beside the window's making.
  launcher::start::TEntryFindings entry = launcher::start::FindAndStartAtEntry(startup);
  // Read and decoded while the window is being made; a hidden start shows none, and may have no one
  // at the screen to answer a box about it.
  std::optional<launcher::splash::TSplashPictureRead> picture;
  if (platform::ShowCommandOf(startup) != SW_HIDE) {
    picture.emplace(launcher::splash::StartReadingSplashPicture(pixelsPerInch));
  }
  gui::TApplication& application = gui::Application();
  application.Initialize();
  application.SetMainFormOnTaskBar(true);
  application.CreateForm(launcher::splash::SplashForm, std::move(picture), std::move(entry),
                         std::move(startup), monitor, pixelsPerInch);
  application.Run();
  return 0;
}
