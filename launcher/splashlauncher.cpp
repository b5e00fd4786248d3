#include "launcher/MainUnit.h"
#include "platform/win32/Application.h"
#include "platform/win32/DllSearch.h"
#include "platform/win32/StartupTrace.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  platform::StartupMark(platform::ssEntry);
  platform::RestrictDllSearchToSystem();
  platform::TApplication& application = platform::Application();
  application.Initialize();
  application.SetMainFormOnTaskBar(true);
  application.CreateForm(SplashForm);
  application.Run();
  return 0;
}
