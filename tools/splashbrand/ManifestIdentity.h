// The branded identity of an exe's manifest: its assembly name, version and description.
#pragma once

#include <string>
#include <string_view>

namespace splashbrand {

// The identity branding gives an exe's manifest, in UTF-8; an empty field keeps the manifest's own.
struct ManifestBrand {
  // The assembly name, as ManifestName makes it.
  std::string name;
  // A.B.C.D.
  std::string version;
  // Any text.
  std::string description;
};

// The manifest's assembly name for a product name (UTF-8): ASCII letters, digits, ".", "-" and "_" are
// kept and every run of other characters becomes one "."; none at either end. The system refuses a
// manifest whose identity holds other characters, and the exe then does not start. Empty when nothing
// is left. The build's branding applies the same rule (cmake/Branding.cmake).
std::string ManifestName(std::string_view product);

// The manifest with the brand in its identity: the name and version of its first assemblyIdentity
// element (the program's own; those that follow name what it depends on) and the text of its
// description element, which is put after the identity where there is none. A manifest without an
// identity comes back as it is.
std::string BrandedManifest(std::string_view manifest, const ManifestBrand& brand);

} // namespace splashbrand
