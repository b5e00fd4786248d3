#pragma once

namespace platform {

// One coordinate of a window centred on the primary display: half the space left beside the
// window, truncated toward zero, and never before the virtual desktop's first pixel. Nothing is
// clamped at the far edge, so a window larger than the display runs off its right or lower edge.
constexpr int CentredOrigin(int displayExtent, int windowExtent, int virtualDesktopEdge) {
  const int origin = (displayExtent - windowExtent) / 2;
  return origin < virtualDesktopEdge ? virtualDesktopEdge : origin;
}

// The same on any display of the desktop, which starts at the given coordinate: the primary one starts
// at 0, another may start before or after it.
constexpr int CentredOnDisplay(int displayStart, int displayExtent, int windowExtent, int virtualDesktopEdge) {
  return displayStart + CentredOrigin(displayExtent, windowExtent, virtualDesktopEdge - displayStart);
}

} // namespace platform
