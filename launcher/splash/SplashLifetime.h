// When the program is started and when the launcher ends, whatever closes the splash.
#pragma once

namespace launcher::splash {

// What the lifetime has done: the start begun, the splash hidden, the launcher ended.
class TSplashLifetimeActions {
public:
  virtual void BeginStart() = 0;
  virtual void HideSplash() = 0;
  virtual void End() = 0;

protected:
  ~TSplashLifetimeActions() = default;
};

// The program is started once, as soon as it is due or the splash is closed, and never once the
// user's session ends. A close before the start is done hides the splash and lets the start finish;
// the launcher ends then.
class TSplashLifetime {
public:
  explicit TSplashLifetime(TSplashLifetimeActions& actions) : FActions(actions) {}

  // There is a program to start; without this nothing is started and a close ends the launcher.
  void ProgramFound() { FProgramFound = true; }
  // The splash is drawn (or is not to be shown): the start begins, unless it has begun.
  void StartDue();
  // The user, the watch or the age limit closes the splash.
  void Close();
  // The start has ended, whatever its outcome. True when the program is to be watched; false when a
  // close came first and the launcher has been ended.
  bool StartDone();
  // The user's session ends: nothing more is started, and the launcher ends.
  void SessionEnds();

  bool StartBegun() const { return FStartBegun; }
  // A close hid the splash while the start finishes.
  bool Closed() const { return FClosed; }

private:
  TSplashLifetimeActions& FActions;
  bool FProgramFound = false;
  bool FStartBegun = false;
  bool FStartDone = false;
  bool FClosed = false;
  bool FSessionEnded = false;
};

} // namespace launcher::splash
