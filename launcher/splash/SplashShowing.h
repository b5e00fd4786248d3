// The splash's opacity and its departure on a clock: the fade-in, the minimum time, the fade-out.
#pragma once

#include <cstdint>
#include <optional>

namespace launcher::splash {

// How long the splash shows at least and how it fades, in milliseconds.
struct TShowingTimes {
  std::uint32_t MinimumMs = 0;
  std::uint32_t FadeInMs = 0;
  std::uint32_t FadeOutMs = 0;
};

// When the splash is on the screen, how opaque it is, and when it is gone, all read from one clock that
// only moves forward: frames that come late show the opacity that is due, never a step behind. The
// time counts from the first paint; a splash never painted (a hidden or minimized start) neither
// fades nor waits.
class TSplashShowing {
public:
  static constexpr std::uint8_t kOpaque = 255;

  // The time between the display's frames, in milliseconds.
  TSplashShowing(TShowingTimes times, std::uint64_t frameMs) : FTimes(times), FFrameMs(frameMs) {}

  // The opacity the window takes before its first showing: the fade-in's first frame, so that its
  // first paint is on the screen as soon as without a fade.
  std::uint8_t InitialOpacity() const;
  // Once, at the first paint; the fade-in counts from a frame before it.
  void Painted(std::uint64_t nowMs);
  // The splash is to go (the watch, the age limit): it goes once it has shown its minimum time, after
  // its fade-out. Only the first call counts.
  void GoDue(std::uint64_t nowMs);

  std::uint8_t Opacity(std::uint64_t nowMs) const;
  // The fade-out has begun: the splash lets clicks through.
  bool FadingOut(std::uint64_t nowMs) const;
  // The splash is to close now.
  bool Gone(std::uint64_t nowMs) const;
  // How long until something is to change: a frame while it fades, the end of the minimum time while it
  // waits for it; nothing while it only shows.
  std::optional<std::uint64_t> NextChangeInMs(std::uint64_t nowMs) const;

private:
  // When the fade-out begins, once the splash is due to go.
  std::optional<std::uint64_t> LeaveAt() const;

  // The fade-in's share at the given time.
  double FadedIn(std::uint64_t nowMs) const;

  TShowingTimes FTimes;
  std::uint64_t FFrameMs;
  std::optional<std::uint64_t> FPaintedAt;
  std::optional<std::uint64_t> FGoDueAt;
};

} // namespace launcher::splash
