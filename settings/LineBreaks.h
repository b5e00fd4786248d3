#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace settings {

enum TLineBreak : std::uint8_t { lbCrLf, lbLf, lbCr };

// The break that ends each line of the text, the lines split as a line list splits them (CR, LF, or
// CR LF as one break). A last line without a break takes first, the break it gets if a line follows.
std::vector<TLineBreak> LineBreaksOf(std::string_view text, TLineBreak first);

} // namespace settings
