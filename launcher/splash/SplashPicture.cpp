// The splash picture's choice and reading on the picture's worker thread.
#include "launcher/splash/SplashPicture.h"

#include "launcher/splash/SplashVariants.h"
#include "launcher/start/ExePathUnit.h"
#include "launcher/trace/StartupTrace.h"
#include "platform/FileSystem.h"
#include "platform/win32/FileSearch.h"

namespace launcher::splash {

namespace {

// The launcher's folder as the system shows it.
class TSystemPictureFolder final : public TPictureFolder {
public:
  bool Exists(const std::u16string& path) const override { return platform::FileExists(path); }
  std::vector<std::u16string> NamesMatching(const std::u16string& pattern) const override {
    return platform::FileNamesMatching(pattern);
  }
};

} // namespace

TSplashPictureRead StartReadingSplashPicture(int pixelsPerInch) {
  return TSplashPictureRead([pixelsPerInch]() -> std::optional<TSplashPicture> {
    trace::StartupMark(trace::ssPictureWorkerStarted);
    // The launcher's own files through their UTF-16 names, so that its folder may be named in any script.
    const std::optional<std::u16string> path =
        ChosenSplashPicture(start::GetExeDirW(), pixelsPerInch, TSystemPictureFolder());
    if (!path) {
      return std::nullopt;
    }
    TSplashPicture picture{
        gui::ReadPictureFile(*path, gui::paPremultiplied, [] { trace::StartupMark(trace::ssPictureRead); }),
        SplashVariantScale(std::u16string_view(*path).substr(path->find_last_of(u'\\') + 1)).value_or(100)};
    trace::StartupMark(trace::ssPictureDecoded);
    return picture;
  });
}

} // namespace launcher::splash
