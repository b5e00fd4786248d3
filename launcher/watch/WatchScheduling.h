// The priorities the launcher asks for once the program runs, behind a seam.
#pragma once

namespace launcher::watch {

// What the launcher asks of the system's scheduler once the program runs, behind one seam: Wine
// ignores priority classes, so tests record the requests instead. The launcher as a whole takes no
// processor time from the program (the idle class), while the threads that wait for the program's
// windows and for its end run at the highest level the class has: they sleep until something happens,
// and then nothing the program does, however busy it keeps every core, keeps them from acting on it.
class TWatchScheduling {
public:
  virtual void LowerLauncherToIdle() const = 0;
  virtual void RaiseCallingThreadToTimeCritical() const = 0;

protected:
  ~TWatchScheduling() = default;
};

const TWatchScheduling& SystemWatchScheduling();

} // namespace launcher::watch
