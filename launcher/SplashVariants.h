#pragma once

#include <optional>
#include <span>
#include <string_view>

// Pictures drawn for high-density screens beside splash.png: "splash.scale-NNN.png", NNN one of
// Windows' display scale steps above 100 %, in any letter case.

// The screen's scale in percent at the given pixels per inch: 96 is 100 %.
int ScaleAtPixelsPerInch(int pixelsPerInch);

// The scale a file name stands for; nothing for any other name (other numbers included).
std::optional<int> SplashVariantScale(std::u16string_view fileName);

// Of the scales available (100 for splash.png), the one nearest the screen's, the larger on a tie;
// nothing when none is available.
std::optional<int> ChooseSplashScale(int screenScale, std::span<const int> available);
