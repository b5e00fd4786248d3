#include "launcher/splash/SplashShowing.h"

#include <gtest/gtest.h>

using namespace launcher::splash;

namespace {

constexpr std::uint64_t kPaint = 10'000;
constexpr std::uint64_t kFrame = 16;

TEST(SplashShowing, WithoutTimesTheSplashIsOpaqueAndGoesWhenDue) {
  TSplashShowing showing({}, kFrame);
  EXPECT_EQ(showing.InitialOpacity(), 255);
  showing.Painted(kPaint);
  EXPECT_EQ(showing.Opacity(kPaint), 255);
  EXPECT_FALSE(showing.Gone(kPaint + 60'000));
  EXPECT_EQ(showing.NextChangeInMs(kPaint), std::nullopt) << "nothing to time while it only shows";
  showing.GoDue(kPaint + 5);
  EXPECT_TRUE(showing.Gone(kPaint + 5));
  EXPECT_FALSE(showing.FadingOut(kPaint + 5));
}

TEST(SplashShowing, StaysTheMinimumTimeFromTheFirstPaintWhenDueEarlier) {
  TSplashShowing showing({2'000, 0, 0}, kFrame);
  showing.Painted(kPaint);
  showing.Painted(kPaint + 500);
  showing.GoDue(kPaint + 100);
  showing.GoDue(kPaint + 3'000);
  EXPECT_FALSE(showing.Gone(kPaint + 1'999));
  EXPECT_EQ(showing.NextChangeInMs(kPaint + 1'500), 500u);
  EXPECT_TRUE(showing.Gone(kPaint + 2'000));
  EXPECT_EQ(showing.Opacity(kPaint + 1'999), 255);
}

TEST(SplashShowing, GoesAtOnceWhenDueAfterTheMinimumTime) {
  TSplashShowing showing({800, 0, 0}, kFrame);
  showing.Painted(kPaint);
  showing.GoDue(kPaint + 900);
  EXPECT_TRUE(showing.Gone(kPaint + 900));
}

TEST(SplashShowing, ASplashNeverPaintedNeitherWaitsNorFades) {
  TSplashShowing showing({5'000, 300, 300}, kFrame);
  showing.GoDue(kPaint);
  EXPECT_TRUE(showing.Gone(kPaint));
  EXPECT_FALSE(showing.FadingOut(kPaint));
  EXPECT_EQ(showing.NextChangeInMs(kPaint), std::nullopt);
}

// The fade-in counts from a frame before the paint, so that the first paint shows its first step.
TEST(SplashShowing, FadesInFromNothingAfterThePaintByTheClock) {
  TSplashShowing showing({0, 400, 0}, kFrame);
  EXPECT_EQ(showing.InitialOpacity(), 10) << "16 ms of 400";
  EXPECT_EQ(showing.Opacity(kPaint), 10) << "before the paint";
  showing.Painted(kPaint);
  const struct {
    std::uint64_t after;
    int opacity;
  } cases[] = {{0, 10}, {100, 74}, {200, 138}, {383, 254}, {384, 255}, {5'000, 255}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.after);
    EXPECT_EQ(showing.Opacity(kPaint + c.after), c.opacity);
  }
  EXPECT_EQ(showing.NextChangeInMs(kPaint + 100), kFrame);
  EXPECT_EQ(showing.NextChangeInMs(kPaint + 384), std::nullopt);
}

TEST(SplashShowing, FadesOutOnceDueAndTheMinimumTimeHasPassedThenGoes) {
  TSplashShowing showing({1'000, 0, 300}, kFrame);
  showing.Painted(kPaint);
  showing.GoDue(kPaint + 200);
  EXPECT_FALSE(showing.FadingOut(kPaint + 999));
  EXPECT_EQ(showing.Opacity(kPaint + 999), 255);
  EXPECT_EQ(showing.NextChangeInMs(kPaint + 999), 1u);
  EXPECT_TRUE(showing.FadingOut(kPaint + 1'000));
  EXPECT_EQ(showing.Opacity(kPaint + 1'150), 128);
  EXPECT_FALSE(showing.Gone(kPaint + 1'299));
  EXPECT_EQ(showing.NextChangeInMs(kPaint + 1'150), kFrame);
  EXPECT_TRUE(showing.Gone(kPaint + 1'300));
  EXPECT_EQ(showing.Opacity(kPaint + 1'300), 0);
}

TEST(SplashShowing, AFadeOutDuringTheFadeInFallsFromTheOpacityReached) {
  TSplashShowing showing({0, 1'000, 1'000}, kFrame);
  showing.Painted(kPaint);
  showing.GoDue(kPaint + 500);
  EXPECT_EQ(showing.Opacity(kPaint + 500), 132);
  EXPECT_LT(showing.Opacity(kPaint + 750), showing.Opacity(kPaint + 500));
  EXPECT_EQ(showing.Opacity(kPaint + 1'500), 0);
  EXPECT_TRUE(showing.Gone(kPaint + 1'500));
}

TEST(SplashShowing, WhileFadingInAndWaitingTheNextChangeIsTheNearer) {
  TSplashShowing showing({300, 1'000, 0}, kFrame);
  showing.Painted(kPaint);
  showing.GoDue(kPaint);
  EXPECT_EQ(showing.NextChangeInMs(kPaint + 290), 10u);
  EXPECT_EQ(showing.NextChangeInMs(kPaint + 100), kFrame);
}

} // namespace
