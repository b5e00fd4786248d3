// Every shipped exe carries a manifest that asks to run as its invoker: without one, Windows gives a
// console tool's write under Program Files to the user's VirtualStore instead of failing it. The
// system itself reads the manifest: an activation context is made from the exe's resource and asked
// for its run level.
#include "support/ExeInspection.h"
#include "support/LauncherCase.h"

#include <gtest/gtest.h>

#include <string>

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

private:
  HANDLE FHandle = INVALID_HANDLE_VALUE;
};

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

} // namespace
} // namespace brand
