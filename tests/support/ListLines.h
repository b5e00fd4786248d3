// A list's lines as a vector, for tests to compare.
#pragma once

#include "platform/StringList.h"

#include <string>
#include <vector>

namespace testfiles {

// A list's lines, as tests state what they expect of it.
using Lines = std::vector<std::string>;

inline Lines ToLines(const platform::TStrings& list) {
  Lines lines;
  for (int i = 0; i < list.Count(); ++i) {
    lines.push_back(list.Get(i));
  }
  return lines;
}

} // namespace testfiles
