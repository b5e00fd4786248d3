// A vendor's file of the launcher's texts in one language, read and checked against the English ones.
#pragma once

#include "ByteReader.h"
#include "platform/MessageCatalog.h"

#include <optional>
#include <string>
#include <vector>

namespace splashbrand {

// One text of the file: the message it replaces and its words, inserts as written.
struct MessageText {
  platform::TMessageId id;
  std::u16string text;
};

// The file's language and the texts it gives, in the file's order; the launcher keeps its own text
// for every message the file leaves out.
struct MessageFile {
  platform::TMessageLanguage language;
  std::vector<MessageText> texts;
};

struct MessageFileRead {
  std::optional<MessageFile> file;
  // Why there is none: the line at fault (1 for the first), 0 for the file as a whole, and the fault.
  std::size_t line = 0;
  std::u16string fault;
};

// A file in the format of the launcher's tables (messages/*.txt): UTF-8, a byte-order mark allowed,
// lines ended by CR LF, LF or CR; a blank line (nothing but spaces and tabs) or one starting with "#"
// is left out; every other line is name=text, split at its first "=", the name as written. The line
// language=TAG names one of the tables' languages, once. Each name is a message's, given at most once,
// with a text that is not empty, longer than no string resource holds, and holding exactly the inserts
// ({name}, lower-case ASCII letters) of the message's English text, each as often; a brace that marks
// no insert is refused. cmake/MessageCatalog.py reads the repository's own tables by the same rules:
// a change to one is a change to both.
MessageFileRead ReadMessageFile(ByteView bytes);

} // namespace splashbrand
