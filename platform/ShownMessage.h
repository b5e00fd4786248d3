// A message in the words the user reads: the program's own table for the user's language.
#pragma once

#include "platform/Message.h"

#include <span>
#include <string>

namespace platform {

// The table language for the user's interface languages, most preferred first (tags such as "de-DE",
// "pt-PT", "zh-Hans-CN"): the first that one of the tables is written in, matched by its language
// (every Portuguese by the Brazilian table; Chinese only in its simplified script, as in China and
// Singapore); English when none is.
TMessageLanguage TableLanguageFor(std::span<const std::u16string> userLanguages);

// The message in the user's language. On Windows its text comes from the string table of the running
// program in the language TableLanguageFor picks for the user's interface languages, else from its
// English table, else from the built-in English text; elsewhere from the built-in English text.
std::u16string ShownText(const TMessage& message);

} // namespace platform
