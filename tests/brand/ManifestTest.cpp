// Every shipped exe carries a manifest that asks to run as its invoker: without one, Windows gives a
// console tool's write under Program Files to the user's VirtualStore instead of failing it. The
// system itself reads the manifest: an activation context is made from the exe's resource and asked
// for its run level.
#include "support/ExeInspection.h"
#include "support/LauncherCase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace brand {
namespace {

namespace fs = std::filesystem;

class ActivationContext {
public:
  explicit ActivationContext(const fs::path& exe) {
    ACTCTXW context{};
    context.cbSize = sizeof(context);
    context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    context.lpSource = exe.c_str();
    context.lpResourceName = MAKEINTRESOURCEW(1);
    FHandle = ::CreateActCtxW(&context);
  }
  ActivationContext(const ActivationContext&) = delete;
  ActivationContext& operator=(const ActivationContext&) = delete;
  ~ActivationContext() {
    if (FHandle != INVALID_HANDLE_VALUE) {
      ::ReleaseActCtx(FHandle);
    }
  }
  bool Made() const { return FHandle != INVALID_HANDLE_VALUE; }
  ACTCTX_REQUESTED_RUN_LEVEL RunLevel() const {
    ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION info{};
    SIZE_T size = 0;
    if (!::QueryActCtxW(0, FHandle, nullptr, RunlevelInformationInActivationContext, &info, sizeof(info),
                        &size)) {
      return ACTCTX_RUN_LEVEL_UNSPECIFIED;
    }
    return info.RunLevel;
  }

  // The encoded identities of the assemblies the context holds: the program's own, then those it
  // depends on, as the system found them.
  std::vector<std::wstring> Assemblies() const {
    std::vector<std::wstring> identities;
    SIZE_T size = 0;
    ::QueryActCtxW(0, FHandle, nullptr, ActivationContextDetailedInformation, nullptr, 0, &size);
    std::vector<std::byte> whole(
        std::max<std::size_t>(size, sizeof(ACTIVATION_CONTEXT_DETAILED_INFORMATION)));
    if (!::QueryActCtxW(0, FHandle, nullptr, ActivationContextDetailedInformation, whole.data(), whole.size(),
                        &size)) {
      return identities;
    }
    const auto& detailed = *reinterpret_cast<const ACTIVATION_CONTEXT_DETAILED_INFORMATION*>(whole.data());
    for (DWORD index = 1; index <= detailed.ulAssemblyCount; ++index) {
      ::QueryActCtxW(0, FHandle, &index, AssemblyDetailedInformationInActivationContext, nullptr, 0, &size);
      std::vector<std::byte> buffer(size);
      const auto* info =
          reinterpret_cast<const ACTIVATION_CONTEXT_ASSEMBLY_DETAILED_INFORMATION*>(buffer.data());
      if (size != 0 &&
          ::QueryActCtxW(0, FHandle, &index, AssemblyDetailedInformationInActivationContext, buffer.data(),
                         size, &size) &&
          info->lpAssemblyEncodedAssemblyIdentity != nullptr) {
        identities.emplace_back(info->lpAssemblyEncodedAssemblyIdentity);
      }
    }
    return identities;
  }

private:
  HANDLE FHandle = INVALID_HANDLE_VALUE;
};

std::string ManifestText(const fs::path& exe) {
  const Bytes manifest = ResourceBytes(exe, RT_MANIFEST, MAKEINTRESOURCEW(1));
  return {manifest.begin(), manifest.end()};
}

TEST(Manifest, EveryShippedExeAsksToRunAsItsInvoker) {
  for (const wchar_t* name : {SPLASH_LAUNCHER_FILE, L"iniedit.exe", L"splashbrand.exe"}) {
    const fs::path exe = e2e::TestProgramDir() / name;
    SCOPED_TRACE(exe.string());
    const Bytes manifest = ResourceBytes(exe, RT_MANIFEST, MAKEINTRESOURCEW(1));
    ASSERT_FALSE(manifest.empty()) << "no manifest resource";
    EXPECT_NE(std::string(manifest.begin(), manifest.end()).find("level=\"asInvoker\""), std::string::npos);
    const ActivationContext context(exe);
    ASSERT_TRUE(context.Made()) << "the system refuses the manifest: error " << ::GetLastError();
    EXPECT_EQ(context.RunLevel(), ACTCTX_RUN_LEVEL_AS_INVOKER);
  }
}

// What a program for Windows 10 and 11 declares: every shipped exe reads and writes files in folders
// whose path is longer than 260 characters and names Windows 10 among its systems; the launcher
// depends on the system's themed controls (its error box drawn as the system's own), which the system
// finds for it.
TEST(Manifest, DeclaresLongPathsTheSystemsAndTheLauncherTheThemedControls) {
  const char* longPathAware =
      "<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">true</longPathAware>";
  const char* windows10 = "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>";
  for (const wchar_t* name : {SPLASH_LAUNCHER_FILE, L"iniedit.exe", L"splashbrand.exe"}) {
    const fs::path exe = e2e::TestProgramDir() / name;
    SCOPED_TRACE(exe.string());
    const std::string manifest = ManifestText(exe);
    EXPECT_NE(manifest.find(longPathAware), std::string::npos) << manifest;
    EXPECT_NE(manifest.find(windows10), std::string::npos) << manifest;
  }
  const fs::path launcher = e2e::TestProgramDir() / SPLASH_LAUNCHER_FILE;
  EXPECT_NE(ManifestText(launcher).find(
                "<assemblyIdentity type=\"win32\" name=\"Microsoft.Windows.Common-Controls\" "
                "version=\"6.0.0.0\" processorArchitecture=\"*\" "
                "publicKeyToken=\"6595b64144ccf1df\" language=\"*\"/>"),
            std::string::npos);
  const ActivationContext context(launcher);
  ASSERT_TRUE(context.Made()) << "the system refuses the manifest: error " << ::GetLastError();
  const std::vector<std::wstring> assemblies = context.Assemblies();
  EXPECT_TRUE(std::ranges::any_of(assemblies, [](const std::wstring& identity) {
    return identity.find(L"Microsoft.Windows.Common-Controls") != std::wstring::npos &&
           identity.find(L"version=\"6.") != std::wstring::npos;
  })) << "the themed controls are not in the launcher's activation context";
}

} // namespace
} // namespace brand
