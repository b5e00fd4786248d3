// The splash picture for the display's scale: the variants' names, the nearest scale chosen, and the
// folder searched only above 100 %.
#include "launcher/splash/SplashVariants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace launcher::splash;

namespace {

TEST(SplashVariantScale, TakesOnlyTheScaleStepsInAnyLetterCase) {
  const struct {
    std::u16string name;
    std::optional<int> scale;
  } cases[] = {
      {u"splash.scale-125.png", 125},           {u"splash.scale-200.png", 200},
      {u"splash.scale-500.png", 500},           {u"SPLASH.SCALE-150.PNG", 150},
      {u"Splash.Scale-175.Png", 175},           {u"splash.scale-100.png", std::nullopt},
      {u"splash.scale-120.png", std::nullopt},  {u"splash.scale-600.png", std::nullopt},
      {u"splash.scale-0200.png", std::nullopt}, {u"splash.scale-20.png", std::nullopt},
      {u"splash.scale-2x0.png", std::nullopt},  {u"splash.scale-200.png.bak", std::nullopt},
      {u"splash.scale-200.jpg", std::nullopt},  {u"splash.png", std::nullopt},
      {u"xsplash.scale-200.png", std::nullopt}, {u"splash@2x.png", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.name));
    EXPECT_EQ(SplashVariantScale(c.name), c.scale);
  }
}

TEST(ChooseSplashScale, TakesTheNearestAndTheLargerOnATie) {
  const struct {
    int pixelsPerInch;
    std::vector<int> available;
    std::optional<int> chosen;
  } cases[] =
      {
          {96, {100, 200}, 100},       {192, {100, 200}, 200},
          {144, {100, 200}, 200}, // 150 %: a tie between 100 and 200
          {120, {100, 200}, 100}, // 125 %
          {120, {100, 150}, 150}, // a tie at 125 %
          {192, {100}, 100},           {192, {}, std::nullopt},
          {96, {}, std::nullopt},      {192, {125, 300}, 125},
          {288, {200, 250, 400}, 250}, // 300 %
          {480, {100, 400, 450}, 450}, // 500 %
          {144, {150, 125, 175}, 150},
      };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pixelsPerInch << " pixels per inch");
    EXPECT_EQ(ChooseSplashScale(ScaleAtPixelsPerInch(c.pixelsPerInch), c.available), c.chosen);
  }
}

TEST(ScaleAtPixelsPerInch, FollowsWindowsSteps) {
  EXPECT_EQ(ScaleAtPixelsPerInch(96), 100);
  EXPECT_EQ(ScaleAtPixelsPerInch(120), 125);
  EXPECT_EQ(ScaleAtPixelsPerInch(144), 150);
  EXPECT_EQ(ScaleAtPixelsPerInch(168), 175);
  EXPECT_EQ(ScaleAtPixelsPerInch(192), 200);
  EXPECT_EQ(ScaleAtPixelsPerInch(72), 75);
}

// A folder of the given files; it counts its searches.
class TListedFolder final : public TPictureFolder {
public:
  explicit TListedFolder(std::vector<std::u16string> names) : FNames(std::move(names)) {}
  bool Exists(const std::u16string& path) const override {
    return std::ranges::any_of(FNames,
                               [&](const std::u16string& name) { return path == u"C:\\App\\" + name; });
  }
  std::vector<std::u16string> NamesMatching(const std::u16string& pattern) const override {
    EXPECT_EQ(pattern, u"C:\\App\\splash.scale-*.png");
    ++Searches;
    std::vector<std::u16string> found;
    for (const std::u16string& name : FNames) {
      if (name.starts_with(u"splash.scale-")) {
        found.push_back(name);
      }
    }
    return found;
  }
  mutable int Searches = 0;

private:
  std::vector<std::u16string> FNames;
};

TEST(ChosenSplashPicture, TakesTheVariantNearestTheScaleAndSearchesOnlyAbove100Percent) {
  const struct {
    const char* name;
    std::vector<std::u16string> files;
    int pixelsPerInch;
    std::optional<std::u16string> chosen;
    int searches;
  } cases[] = {
      {"PlainAt100", {u"splash.png", u"splash.scale-200.png"}, 96, u"C:\\App\\splash.png", 0},
      {"NoneAt100", {u"splash.scale-200.png"}, 96, std::nullopt, 0},
      {"VariantAt200", {u"splash.png", u"splash.scale-200.png"}, 192, u"C:\\App\\splash.scale-200.png", 1},
      {"OtherNamesIgnored", {u"splash.png", u"splash.scale-120.png"}, 192, u"C:\\App\\splash.png", 1},
      {"OnlyAVariant", {u"splash.scale-150.png"}, 120, u"C:\\App\\splash.scale-150.png", 1},
      {"Nothing", {}, 192, std::nullopt, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TListedFolder folder(c.files);
    EXPECT_EQ(ChosenSplashPicture(u"C:\\App", c.pixelsPerInch, folder), c.chosen);
    EXPECT_EQ(folder.Searches, c.searches);
  }
}

} // namespace
