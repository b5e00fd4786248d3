// The manifest's branded identity: the assembly name made from the product, and only the program's
// own identity changed.
#include "ManifestIdentity.h"

#include <gtest/gtest.h>

#include <iterator>

namespace splashbrand {
namespace {

struct NameCase {
  const char* product;
  const char* name;
};

TEST(ManifestName, KeepsWhatAnAssemblyNameMayHoldAndMakesEveryOtherRunOneDot) {
  const NameCase cases[] = {
      {"splashlauncher", "splashlauncher"},
      {"Acme Viewer", "Acme.Viewer"},
      {"Acme  \"Viewer\" 2", "Acme.Viewer.2"},
      {"Acme.Viewer-2_x", "Acme.Viewer-2_x"},
      {"Acme \xE8\xA3\xBD\xE5\x93\x81 \xF0\x9F\x9A\x80", "Acme"},
      {" .Acme. ", "Acme"},
      {"\xE8\xA3\xBD\xE5\x93\x81", ""},
      {"", ""},
  };
  for (std::size_t row = 0; row < std::size(cases); ++row) {
    EXPECT_EQ(ManifestName(cases[row].product), cases[row].name) << "row " << row;
  }
}

constexpr const char* kManifest =
    "<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\">\n"
    "  <assemblyIdentity type=\"win32\" name=\"splashlauncher\" version=\"1.0.0.0\" "
    "processorArchitecture=\"*\"/>\n"
    "  <description>Splash screen launcher</description>\n"
    "  <dependency><dependentAssembly>\n"
    "    <assemblyIdentity type=\"win32\" name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"/>\n"
    "  </dependentAssembly></dependency>\n"
    "</assembly>\n";

TEST(BrandedManifest, BrandsTheProgramsOwnIdentityAndNotWhatItDependsOn) {
  const std::string branded =
      BrandedManifest(kManifest, {.name = "Acme.Viewer", .version = "2.3.4.5", .description = "A & <B>"});
  EXPECT_EQ(branded, "<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\">\n"
                     "  <assemblyIdentity type=\"win32\" name=\"Acme.Viewer\" version=\"2.3.4.5\" "
                     "processorArchitecture=\"*\"/>\n"
                     "  <description>A &amp; &lt;B&gt;</description>\n"
                     "  <dependency><dependentAssembly>\n"
                     "    <assemblyIdentity type=\"win32\" name=\"Microsoft.Windows.Common-Controls\" "
                     "version=\"6.0.0.0\"/>\n"
                     "  </dependentAssembly></dependency>\n"
                     "</assembly>\n");
}

TEST(BrandedManifest, KeepsEachFieldNotGivenAndAManifestWithoutAnIdentity) {
  EXPECT_EQ(BrandedManifest(kManifest, {}), kManifest);
  const std::string versionOnly =
      BrandedManifest(kManifest, {.name = "", .version = "9.8.7.6", .description = ""});
  EXPECT_NE(versionOnly.find("name=\"splashlauncher\" version=\"9.8.7.6\""), std::string::npos)
      << versionOnly;
  EXPECT_NE(versionOnly.find("<description>Splash screen launcher</description>"), std::string::npos);
  const char* noIdentity = "<assembly manifestVersion=\"1.0\"></assembly>";
  EXPECT_EQ(BrandedManifest(noIdentity, {.name = "Acme", .version = "", .description = ""}), noIdentity);
}

TEST(BrandedManifest, FindsAttributesInAnyOrderAndQuotingAndAddsAMissingDescription) {
  const std::string branded =
      BrandedManifest("<assembly><assemblyIdentity version='1.0.0.0'\n  type=\"win32\" name = 'old' "
                      "xname=\"x\"/></assembly>",
                      {.name = "Acme", .version = "2.0.0.0", .description = "Acme Viewer"});
  EXPECT_EQ(branded, "<assembly><assemblyIdentity version='2.0.0.0'\n  type=\"win32\" name = 'Acme' "
                     "xname=\"x\"/><description>Acme Viewer</description></assembly>");
}

} // namespace
} // namespace splashbrand
