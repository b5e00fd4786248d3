// A vendor's file of the launcher's texts in one language, read and checked against the English ones.
#include "MessageFile.h"

#include "settings/Utf8.h"

#include <algorithm>
#include <array>
#include <map>

namespace splashbrand {

namespace {

// A string resource's count of UTF-16 units is 16 bits.
constexpr std::size_t kMostStringUnits = 0xFFFF;
constexpr std::string_view kLanguageName = "language";

// The lines of the text, each without its end: CR LF, LF or CR.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '\r' && text[at] != '\n') {
      continue;
    }
    lines.push_back(text.substr(start, at - start));
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
      ++at;
    }
    start = at + 1;
  }
  if (start < text.size()) {
    lines.push_back(text.substr(start));
  }
  return lines;
}

bool IsLeftOut(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos || line.starts_with('#');
}

// The inserts a text marks ({name}, lower-case ASCII letters), each with how often, and whether a
// brace of it marks none. Scanned from the left, an insert taken whole, as the launcher fills them.
struct TextInserts {
  std::map<std::string, std::size_t> counts;
  bool strayBrace = false;
};

TextInserts InsertsOf(std::string_view text) {
  TextInserts inserts;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == '}') {
      inserts.strayBrace = true;
    }
    if (text[at] != '{') {
      ++at;
      continue;
    }
    std::size_t end = at + 1;
    while (end < text.size() && text[end] >= 'a' && text[end] <= 'z') {
      ++end;
    }
    if (end == at + 1 || end == text.size() || text[end] != '}') {
      inserts.strayBrace = true;
      ++at;
      continue;
    }
    ++inserts.counts[std::string(text.substr(at + 1, end - at - 1))];
    at = end + 1;
  }
  return inserts;
}

std::string Times(std::size_t count) {
  return count == 1 ? "once" : count == 2 ? "twice" : std::to_string(count) + " times";
}

std::size_t CountOf(const TextInserts& text, const std::string& insert) {
  const auto found = text.counts.find(insert);
  return found == text.counts.end() ? 0 : found->second;
}

// How the text's inserts differ from the English text's; empty when they do not.
std::string InsertFault(std::string_view name, const TextInserts& given, const TextInserts& english) {
  std::map<std::string, std::size_t> all = given.counts;
  all.insert(english.counts.begin(), english.counts.end());
  for (const auto& [insert, ignored] : all) {
    const std::size_t inText = CountOf(given, insert);
    const std::size_t inEnglish = CountOf(english, insert);
    const std::string shown = "{" + insert + "}";
    if (inText == inEnglish) {
      continue;
    }
    if (inText == 0) {
      return std::string(name) + " drops the insert " + shown + " of its English text";
    }
    if (inEnglish == 0) {
      return std::string(name) + " adds the insert " + shown + ", which its English text does not hold";
    }
    return std::string(name) + " holds the insert " + shown + " " + Times(inText) + ", its English text " +
           Times(inEnglish);
  }
  return {};
}

std::string Utf8(std::u16string_view ascii) {
  return {ascii.begin(), ascii.end()};
}

std::string LanguageTags() {
  std::string tags;
  for (const platform::TMessageLanguage& language : platform::kMessageLanguages) {
    tags += (tags.empty() ? "" : ", ") + Utf8(language.Tag);
  }
  return tags;
}

std::optional<platform::TMessageId> MessageNamed(std::string_view name) {
  for (std::size_t index = 0; index < platform::kMessageCount; ++index) {
    const auto id = static_cast<platform::TMessageId>(index);
    if (platform::MessageName(id) == name) {
      return id;
    }
  }
  return std::nullopt;
}

// What is wrong with the name=text line of a message; empty when nothing is.
std::string TextFault(std::string_view name, platform::TMessageId id, std::string_view text,
                      const std::u16string& units) {
  if (text.empty()) {
    return std::string(name) + " has no text: leave the line out to keep the launcher's own";
  }
  const TextInserts given = InsertsOf(text);
  if (given.strayBrace) {
    return std::string(name) +
           " holds a brace that marks no insert: an insert is {name}, in lower-case letters";
  }
  if (std::string fault = InsertFault(name, given, InsertsOf(platform::EnglishMessage(id))); !fault.empty()) {
    return fault;
  }
  if (units.size() > kMostStringUnits) {
    return std::string(name) + " is longer than the 65535 UTF-16 units a string resource holds";
  }
  return {};
}

} // namespace

MessageFileRead ReadMessageFile(ByteView bytes) {
  MessageFileRead read;
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (text.starts_with("\xEF\xBB\xBF")) {
    text.remove_prefix(3);
  }
  const auto refuse = [&read](std::size_t line, const std::string& fault) {
    read.line = line;
    read.fault = settings::Utf8ToUtf16(fault);
    return read;
  };
  MessageFile file;
  std::size_t languageLine = 0;
  std::array<std::size_t, platform::kMessageCount> givenOn{};
  const std::vector<std::string_view> lines = Lines(text);
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const std::string_view line = lines[index];
    const std::size_t number = index + 1;
    if (line.find('\0') != std::string_view::npos) {
      return refuse(number, "holds a NUL character: save the file as UTF-8 text");
    }
    if (!settings::IsValidUtf8(line)) {
      return refuse(number, "is not UTF-8: save the file as UTF-8 text");
    }
    if (IsLeftOut(line)) {
      continue;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      return refuse(number, "holds no \"=\": each line is name=text");
    }
    const std::string_view name = line.substr(0, equals);
    const std::string_view value = line.substr(equals + 1);
    if (name == kLanguageName) {
      if (languageLine != 0) {
        return refuse(number,
                      "gives the language a second time, first on line " + std::to_string(languageLine));
      }
      const auto* language =
          std::ranges::find_if(platform::kMessageLanguages, [&](const platform::TMessageLanguage& known) {
            return Utf8(known.Tag) == value;
          });
      if (language == platform::kMessageLanguages.end()) {
        return refuse(number, "the language \"" + std::string(value) + "\" is none of " + LanguageTags());
      }
      file.language = *language;
      languageLine = number;
      continue;
    }
    const std::optional<platform::TMessageId> id = MessageNamed(name);
    if (!id) {
      return refuse(number, "\"" + std::string(name) + "\" is no message of the launcher");
    }
    std::size_t& firstOn = givenOn[static_cast<std::size_t>(*id)];
    if (firstOn != 0) {
      return refuse(number,
                    std::string(name) + " is given a second time, first on line " + std::to_string(firstOn));
    }
    std::u16string units = settings::Utf8ToUtf16(value);
    if (const std::string fault = TextFault(name, *id, value, units); !fault.empty()) {
      return refuse(number, fault);
    }
    firstOn = number;
    file.texts.push_back({*id, std::move(units)});
  }
  if (languageLine == 0) {
    return refuse(0, "names no language: it needs the line language=TAG, TAG one of " + LanguageTags());
  }
  read.file = std::move(file);
  return read;
}

} // namespace splashbrand
