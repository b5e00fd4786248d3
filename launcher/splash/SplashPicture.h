// The splash picture, chosen and read on a thread of its own while the window is made.
#pragma once

#include "gui/Picture.h"
#include "platform/win32/BackgroundTask.h"

#include <optional>

namespace launcher::splash {

// The picture chosen, decoded, and the scale it was drawn for in percent (100 for splash.png).
struct TSplashPicture {
  gui::TPictureBitmap Bitmap;
  int ScalePercent = 100;
};

// The picture the splash shows, read and decoded on a thread of its own; nothing when there is none.
using TSplashPictureRead = platform::TBackgroundTask<std::optional<TSplashPicture>>;

// Starts reading the picture chosen from the launcher's folder for a display of the given density
// (see ChosenSplashPicture), so that it is done while the window is being made. It is kept
// premultiplied with its alpha: the settings, read later, say whether it is shown so or laid over the
// button-face colour.
TSplashPictureRead StartReadingSplashPicture(int pixelsPerInch);

} // namespace launcher::splash
