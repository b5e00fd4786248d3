// The scale of a screen, the scales of the picture's variants, and the choice between them.
#include "launcher/splash/SplashVariants.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <ranges>
#include <utility>
#include <vector>

namespace launcher::splash {

namespace {

constexpr std::array kScaleSteps{125, 150, 175, 200, 225, 250, 300, 350, 400, 450, 500};

char16_t FoldAscii(char16_t unit) {
  return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
}

bool StartsWithFolded(std::u16string_view text, std::u16string_view lowerPrefix) {
  return text.size() >= lowerPrefix.size() &&
         std::equal(lowerPrefix.begin(), lowerPrefix.end(), text.begin(),
                    [](char16_t expected, char16_t unit) { return FoldAscii(unit) == expected; });
}

} // namespace

int ScaleAtPixelsPerInch(int pixelsPerInch) {
  return pixelsPerInch * 100 / 96;
}

std::optional<int> SplashVariantScale(std::u16string_view fileName) {
  constexpr std::u16string_view kPrefix = u"splash.scale-";
  constexpr std::u16string_view kSuffix = u".png";
  if (!StartsWithFolded(fileName, kPrefix) || fileName.size() != kPrefix.size() + 3 + kSuffix.size() ||
      !StartsWithFolded(fileName.substr(kPrefix.size() + 3), kSuffix)) {
    return std::nullopt;
  }
  int scale = 0;
  for (const char16_t digit : fileName.substr(kPrefix.size(), 3)) {
    if (digit < u'0' || digit > u'9') {
      return std::nullopt;
    }
    scale = scale * 10 + static_cast<int>(digit - u'0');
  }
  if (std::ranges::find(kScaleSteps, scale) == kScaleSteps.end()) {
    return std::nullopt;
  }
  return scale;
}

std::optional<int> ChooseSplashScale(int screenScale, std::span<const int> available) {
  std::optional<int> chosen;
  for (const int scale : available) {
    const int distance = std::abs(scale - screenScale);
    if (!chosen || distance < std::abs(*chosen - screenScale) ||
        (distance == std::abs(*chosen - screenScale) && scale > *chosen)) {
      chosen = scale;
    }
  }
  return chosen;
}

std::optional<std::u16string> ChosenSplashPicture(const std::u16string& folder, int pixelsPerInch,
                                                  const TPictureFolder& files) {
  const std::u16string plain = folder + u"\\splash.png";
  const bool plainExists = files.Exists(plain);
  const int screenScale = ScaleAtPixelsPerInch(pixelsPerInch);
  if (screenScale <= 100) {
    return plainExists ? std::optional(plain) : std::nullopt;
  }
  // At most a dozen, each scale with the first file the folder lists for it.
  using TVariant = std::pair<int, std::u16string>;
  std::vector<TVariant> pictures;
  const auto withScale = [&](int scale) { return std::ranges::find(pictures, scale, &TVariant::first); };
  const auto add = [&](int scale, std::u16string path) {
    if (withScale(scale) == pictures.end()) {
      pictures.emplace_back(scale, std::move(path));
    }
  };
  if (plainExists) {
    add(100, plain);
  }
  for (const std::u16string& name : files.NamesMatching(folder + u"\\splash.scale-*.png")) {
    if (const std::optional<int> scale = SplashVariantScale(name)) {
      add(*scale, folder + u"\\" + name);
    }
  }
  const auto scales = std::views::keys(pictures);
  const std::optional<int> chosen =
      ChooseSplashScale(screenScale, std::vector<int>(scales.begin(), scales.end()));
  if (!chosen) {
    return std::nullopt;
  }
  return withScale(*chosen)->second;
}

} // namespace launcher::splash
