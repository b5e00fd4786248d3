#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum TLineBreak : std::uint8_t { lbCrLf, lbLf, lbCr };

// The break that ends each line of the text, the lines split as a line list splits them (CR, LF, or
// CR LF as one break). A last line without a break takes first, the break it gets if a line follows.
std::vector<TLineBreak> LineBreaksOf(std::string_view text, TLineBreak first);

// The break each of the lines takes when saved: a line kept from the loaded ones keeps its own, and
// so does a line that replaced one (as many new lines as loaded ones between two kept lines); a line
// added takes first. Lines are matched in order, the most lines the two have in common kept.
std::vector<TLineBreak> KeptLineBreaks(const std::vector<std::string>& loaded,
                                       const std::vector<TLineBreak>& loadedBreaks,
                                       const std::vector<std::string>& lines, TLineBreak first);
