// The splash picture's variants for high-density screens, and the choice of one for a screen.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace launcher::splash {

// Pictures drawn for high-density screens beside splash.png: "splash.scale-NNN.png", NNN one of
// Windows' display scale steps above 100 %, in any letter case.

// The screen's scale in percent at the given pixels per inch: 96 is 100 %.
int ScaleAtPixelsPerInch(int pixelsPerInch);

// The scale a file name stands for; nothing for any other name (other numbers included).
std::optional<int> SplashVariantScale(std::u16string_view fileName);

// Of the scales available (100 for splash.png), the one nearest the screen's, the larger on a tie;
// nothing when none is available.
std::optional<int> ChooseSplashScale(int screenScale, std::span<const int> available);

// What the choice asks of the folder that holds the pictures.
class TPictureFolder {
public:
  virtual bool Exists(const std::u16string& path) const = 0;
  // The names, without their folder, of the files the pattern finds.
  virtual std::vector<std::u16string> NamesMatching(const std::u16string& pattern) const = 0;

protected:
  ~TPictureFolder() = default;
};

// The picture to show from the folder: splash.png, or at a screen scale above 100 % the one of
// splash.png and its scale variants nearest the screen's scale; nothing when there is none. The
// folder is searched for variants only above 100 %.
std::optional<std::u16string> ChosenSplashPicture(const std::u16string& folder, int pixelsPerInch,
                                                  const TPictureFolder& files);

} // namespace launcher::splash
