// The order of the start and the end, whatever closes the splash.
#include "launcher/splash/SplashLifetime.h"

namespace launcher::splash {

void TSplashLifetime::StartDue() {
  if (FProgramFound && !FStartBegun && !FSessionEnded) {
    FStartBegun = true;
    FActions.BeginStart();
  }
}

void TSplashLifetime::Close() {
  if (!FProgramFound || FStartDone || FSessionEnded) {
    FActions.End();
    return;
  }
  if (!FClosed) {
    FClosed = true;
    FActions.HideSplash();
  }
  StartDue();
}

bool TSplashLifetime::StartDone() {
  FStartDone = true;
  if (FSessionEnded) {
    return false;
  }
  if (FClosed) {
    FActions.End();
    return false;
  }
  return true;
}

void TSplashLifetime::SessionEnds() {
  FSessionEnded = true;
  FActions.End();
}

} // namespace launcher::splash
