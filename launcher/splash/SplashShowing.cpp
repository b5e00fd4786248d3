// The splash's opacity and its departure, computed from the clock.
#include "launcher/splash/SplashShowing.h"

#include <algorithm>

namespace launcher::splash {

namespace {

// The share of a fade that has passed, in 0 .. 1.
double Passed(std::uint64_t nowMs, std::uint64_t fromMs, std::uint32_t lengthMs) {
  if (lengthMs == 0) {
    return 1;
  }
  return nowMs <= fromMs ? 0 : std::min(1.0, static_cast<double>(nowMs - fromMs) / lengthMs);
}

} // namespace

std::uint8_t TSplashShowing::InitialOpacity() const {
  if (FTimes.FadeInMs == 0) {
    return kOpaque;
  }
  return static_cast<std::uint8_t>(Passed(FFrameMs, 0, FTimes.FadeInMs) * kOpaque + 0.5);
}

double TSplashShowing::FadedIn(std::uint64_t nowMs) const {
  return Passed(nowMs + FFrameMs, *FPaintedAt, FTimes.FadeInMs);
}

void TSplashShowing::Painted(std::uint64_t nowMs) {
  if (!FPaintedAt) {
    FPaintedAt = nowMs;
  }
}

void TSplashShowing::GoDue(std::uint64_t nowMs) {
  if (!FGoDueAt) {
    FGoDueAt = nowMs;
  }
}

std::optional<std::uint64_t> TSplashShowing::LeaveAt() const {
  if (!FGoDueAt) {
    return std::nullopt;
  }
  if (!FPaintedAt) {
    return FGoDueAt;
  }
  return std::max(*FGoDueAt, *FPaintedAt + FTimes.MinimumMs);
}

std::uint8_t TSplashShowing::Opacity(std::uint64_t nowMs) const {
  if (!FPaintedAt) {
    return InitialOpacity();
  }
  const std::optional<std::uint64_t> leave = LeaveAt();
  double opacity = FadedIn(nowMs);
  // A fade-out falls from what the fade-in had reached.
  if (leave && nowMs >= *leave) {
    opacity = FadedIn(*leave) * (1 - Passed(nowMs, *leave, FTimes.FadeOutMs));
  }
  return static_cast<std::uint8_t>(opacity * kOpaque + 0.5);
}

bool TSplashShowing::FadingOut(std::uint64_t nowMs) const {
  const std::optional<std::uint64_t> leave = LeaveAt();
  return FPaintedAt && leave && nowMs >= *leave && FTimes.FadeOutMs > 0;
}

bool TSplashShowing::Gone(std::uint64_t nowMs) const {
  const std::optional<std::uint64_t> leave = LeaveAt();
  if (!leave) {
    return false;
  }
  return nowMs >= *leave + (FPaintedAt ? FTimes.FadeOutMs : 0);
}

std::optional<std::uint64_t> TSplashShowing::NextChangeInMs(std::uint64_t nowMs) const {
  if (!FPaintedAt) {
    return std::nullopt;
  }
  const std::uint64_t frameMs = FFrameMs;
  const bool fadingIn = FadedIn(nowMs) < 1;
  const std::optional<std::uint64_t> leave = LeaveAt();
  if (leave && nowMs < *leave) {
    return fadingIn ? std::min(frameMs, *leave - nowMs) : *leave - nowMs;
  }
  if (fadingIn || leave) {
    return frameMs;
  }
  return std::nullopt;
}

} // namespace launcher::splash
