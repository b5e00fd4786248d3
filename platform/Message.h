// A message the launcher shows: which one, and the texts its inserts are filled with.
#pragma once

#include "platform/MessageCatalog.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One insert of a message: its name as the tables write it ("file" for {file}) and its text.
struct TMessageInsert {
  std::u16string_view Name;
  std::u16string Text;
};

// A message and its inserts; the tables of messages/ give its text in each language.
struct TMessage {
  TMessageId Id;
  std::vector<TMessageInsert> Inserts;
};

// The pattern with each {name} replaced by the insert of that name; a {name} no insert fills, and any
// other text, stays as written.
std::u16string FillMessage(std::u16string_view pattern, std::span<const TMessageInsert> inserts);

// The message in English, from the built-in table.
std::u16string EnglishText(const TMessage& message);

} // namespace platform
