// The program is started once whatever closes the splash, and never once the session ends.
#include "launcher/splash/SplashLifetime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace launcher::splash;

namespace {

// One letter an event: f program found, d start due, c close, s start done, e session ends.
// One letter an action: B begin the start, H hide the splash, E end the launcher, w watch.
struct LifetimeCase {
  const char* name;
  const char* events;
  const char* actions;
};

class TRecordedActions final : public TSplashLifetimeActions {
public:
  void BeginStart() override { Actions += 'B'; }
  void HideSplash() override { Actions += 'H'; }
  void End() override { Actions += 'E'; }
  std::string Actions;
};

std::string ActionsFor(const char* events) {
  TRecordedActions recorded;
  std::string& actions = recorded.Actions;
  TSplashLifetime lifetime(recorded);
  for (const char* event = events; *event != '\0'; ++event) {
    switch (*event) {
    case 'f':
      lifetime.ProgramFound();
      break;
    case 'd':
      lifetime.StartDue();
      break;
    case 'c':
      lifetime.Close();
      break;
    case 's':
      if (lifetime.StartDone()) {
        actions += 'w';
      }
      break;
    case 'e':
      lifetime.SessionEnds();
      break;
    default:
      ADD_FAILURE() << "unknown event " << *event;
    }
  }
  return actions;
}

TEST(SplashLifetime, StartsTheProgramOnceWhateverClosesTheSplash) {
  const LifetimeCase cases[] = {
      {"DrawnThenTheProgramsWindow", "fdsc", "BwE"},
      {"ClosedBeforeTheStartIsDue", "fcds", "HBE"},
      {"ClosedWhileTheStartRuns", "fdcs", "BHE"},
      {"ClosedAgainWhileTheStartRuns", "fdccs", "BHE"},
      {"DueTwice", "fddsc", "BwE"},
      // Begun at the entry and done before the splash is drawn, when it is due again.
      {"DoneBeforeTheSplashIsDrawn", "fdsdc", "BwE"},
      {"SessionEndsAfterTheStartIsDone", "fdse", "BwE"},
      {"NoProgramToStart", "dc", "E"},
      {"SessionEndsBeforeTheStart", "fedc", "EE"},
      {"SessionEndsWhileTheStartRuns", "fdes", "BE"},
  };
  for (const LifetimeCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ActionsFor(c.events), c.actions);
  }
}

} // namespace
