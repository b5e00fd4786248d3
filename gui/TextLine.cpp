// The message font and a line of text drawn as coverage.
#include "gui/TextLine.h"

#include "gui/Picture.h"

#include <algorithm>
#include <optional>

namespace gui {

namespace {

// Windows 10 from 1607 on tells the metrics at any density; before, they are the system's, scaled.
// Nothing where the system tells none.
std::optional<LOGFONTW> MessageFontAt(int pixelsPerInch) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  using TSystemParametersInfoForDpi = BOOL(WINAPI*)(UINT, UINT, void*, UINT, UINT);
  static const auto forDpi = reinterpret_cast<TSystemParametersInfoForDpi>(reinterpret_cast<void (*)()>(
      ::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "SystemParametersInfoForDpi")));
  if (forDpi != nullptr &&
      forDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, static_cast<UINT>(pixelsPerInch))) {
    return metrics.lfMessageFont;
  }
  if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
    return std::nullopt;
  }
  const platform::TWindowDc screen;
  metrics.lfMessageFont.lfHeight =
      ::MulDiv(metrics.lfMessageFont.lfHeight, pixelsPerInch, ::GetDeviceCaps(screen.get(), LOGPIXELSY));
  return metrics.lfMessageFont;
}

} // namespace

TMessageFont::TMessageFont(int pixelsPerInch) {
  std::optional<LOGFONTW> font = MessageFontAt(pixelsPerInch);
  if (!font) {
    return;
  }
  // ClearType's colour fringes would show as coloured edges once laid over the picture in one colour.
  font->lfQuality = ANTIALIASED_QUALITY;
  FFont.reset(::CreateFontIndirectW(&*font));
  if (!FFont) {
    return;
  }
  const platform::TUniqueMemoryDc memory(::CreateCompatibleDC(nullptr));
  const platform::TSelection selection(memory.get(), FFont.get());
  TEXTMETRICW metrics{};
  ::GetTextMetricsW(memory.get(), &metrics);
  FLineHeight = metrics.tmHeight;
}

std::vector<std::uint8_t> TextLineCoverage(const TMessageFont& font, std::u16string_view text, int width,
                                           int height) {
  std::vector<std::uint8_t> coverage;
  if (width <= 0 || height <= 0 || !font.Valid()) {
    return coverage;
  }
  void* bits = nullptr;
  const platform::TUniqueBitmap mask =
      TopDownBitmap(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), bits);
  const platform::TUniqueMemoryDc memory(::CreateCompatibleDC(nullptr));
  if (!mask || !memory) {
    return coverage;
  }
  // White on the section's black: each channel then holds the text's coverage. GDI writes no alpha
  // a picture could keep, so the coverage is laid over the picture by the caller.
  {
    const platform::TSelection bitmap(memory.get(), mask.get());
    const platform::TSelection selectedFont(memory.get(), font.Handle());
    ::SetTextColor(memory.get(), RGB(255, 255, 255));
    ::SetBkMode(memory.get(), TRANSPARENT);
    RECT box{0, 0, width, height};
    ::DrawTextW(memory.get(), reinterpret_cast<const wchar_t*>(text.data()), static_cast<int>(text.size()),
                &box, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX);
    ::GdiFlush();
  }
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  coverage.resize(count);
  const auto* pixels = static_cast<const std::uint8_t*>(bits);
  for (std::size_t i = 0; i < count; ++i) {
    coverage[i] = std::max(std::max(pixels[4 * i], pixels[4 * i + 1]), pixels[4 * i + 2]);
  }
  return coverage;
}

} // namespace gui
