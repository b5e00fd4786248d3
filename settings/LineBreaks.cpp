#include "settings/LineBreaks.h"

#include <algorithm>

std::vector<TLineBreak> LineBreaksOf(std::string_view text, TLineBreak first) {
  std::vector<TLineBreak> breaks;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    if (end == text.size()) {
      breaks.push_back(first);
      break;
    }
    const bool crLf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    breaks.push_back(crLf ? lbCrLf : text[end] == '\r' ? lbCr : lbLf);
    start = end + (crLf ? 2 : 1);
  }
  return breaks;
}

std::vector<TLineBreak> KeptLineBreaks(const std::vector<std::string>& loaded,
                                       const std::vector<TLineBreak>& loadedBreaks,
                                       const std::vector<std::string>& lines, TLineBreak first) {
  std::vector<TLineBreak> breaks(lines.size(), first);
  // An edit changes one stretch of the file: the lines before and after it are matched directly,
  // those within it by their longest common subsequence.
  std::size_t head = 0;
  while (head < loaded.size() && head < lines.size() && loaded[head] == lines[head]) {
    breaks[head] = loadedBreaks[head];
    ++head;
  }
  std::size_t tail = 0;
  while (tail < loaded.size() - head && tail < lines.size() - head &&
         loaded[loaded.size() - 1 - tail] == lines[lines.size() - 1 - tail]) {
    breaks[lines.size() - 1 - tail] = loadedBreaks[loaded.size() - 1 - tail];
    ++tail;
  }
  const std::size_t rows = loaded.size() - head - tail;
  const std::size_t columns = lines.size() - head - tail;
  // common[i][j]: the longest common subsequence of the stretch's loaded lines from i and new ones from j.
  std::vector<std::vector<std::size_t>> common(rows + 1, std::vector<std::size_t>(columns + 1, 0));
  for (std::size_t i = rows; i-- > 0;) {
    for (std::size_t j = columns; j-- > 0;) {
      common[i][j] = loaded[head + i] == lines[head + j] ? common[i + 1][j + 1] + 1
                                                         : std::max(common[i + 1][j], common[i][j + 1]);
    }
  }
  // Between two kept lines, lines that replace as many loaded ones (a value set) keep their breaks.
  const auto replaced = [&](std::size_t i, std::size_t fromI, std::size_t j, std::size_t fromJ) {
    if (i - fromI == j - fromJ) {
      for (std::size_t k = 0; k < i - fromI; ++k) {
        breaks[head + fromJ + k] = loadedBreaks[head + fromI + k];
      }
    }
  };
  std::size_t fromI = 0;
  std::size_t fromJ = 0;
  for (std::size_t i = 0, j = 0;;) {
    if (i == rows || j == columns) {
      replaced(rows, fromI, columns, fromJ);
      break;
    }
    if (loaded[head + i] == lines[head + j]) {
      replaced(i, fromI, j, fromJ);
      breaks[head + j] = loadedBreaks[head + i];
      fromI = ++i;
      fromJ = ++j;
    } else if (common[i + 1][j] >= common[i][j + 1]) {
      ++i;
    } else {
      ++j;
    }
  }
  return breaks;
}
