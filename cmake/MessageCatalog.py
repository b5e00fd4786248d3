#!/usr/bin/env python3
"""Makes the launcher's message catalog from the tables in messages/.

  MessageCatalog.py code HEADER SOURCE en-US.txt
      the ids, names, English texts and languages for the code (platform/MessageCatalog.h)
  MessageCatalog.py rc SCRIPT en-US.txt OTHER.txt...
      a resource script with one string table for each language

Each table is UTF-8 text of name=text lines, with blank lines and lines starting with "#" left out;
its line "language=TAG" names its language. Every table holds exactly the names of the English one,
and each text exactly the inserts ({name}) of its English text: a table that differs is refused.
splashbrand reads a vendor's file of texts by the same rules (tools/splashbrand/MessageFile.h), with
any of the names in any order: a change to one is a change to both.
"""
import re
import sys

# The languages a table can be written in: tag, primary and sub-language of the resources.
LANGUAGES = [
    ("en-US", 0x09, 0x01),
    ("de-DE", 0x07, 0x01),
    ("fr-FR", 0x0C, 0x01),
    ("es-ES", 0x0A, 0x03),
    ("it-IT", 0x10, 0x01),
    ("pt-BR", 0x16, 0x01),
    ("ja-JP", 0x11, 0x01),
    ("zh-CN", 0x04, 0x02),
]
# The string id of the first message: ids below it are the launcher's caption and title.
FIRST_STRING_ID = 16
INSERT = re.compile(r"\{([a-z]+)\}")


def fail(text):
    sys.exit(f"MessageCatalog.py: {text}")


def read_table(path):
    with open(path, "rb") as file:
        raw = file.read()
    try:
        text = raw.decode("utf-8-sig")
    except UnicodeDecodeError:
        fail(f"{path} is not UTF-8")
    language = None
    entries = []
    # Lines end in CR LF, LF or CR (no other of Python's line breaks); a blank one holds only spaces
    # and tabs.
    for number, line in enumerate(re.split(r"\r\n|\r|\n", text), 1):
        if "\0" in line:
            fail(f"{path}:{number}: holds a NUL character")
        if not line.strip(" \t") or line.startswith("#"):
            continue
        name, equals, value = line.partition("=")
        if not equals:
            fail(f"{path}:{number}: no \"=\"")
        if name == "language":
            if language is not None:
                fail(f"{path}:{number}: a second language line")
            language = value
            continue
        if not re.fullmatch(r"[A-Z][A-Za-z0-9]*", name):
            fail(f"{path}:{number}: {name!r} is no message name")
        entries.append((name, value))
    if language not in [tag for tag, _, _ in LANGUAGES]:
        fail(f"{path}: language {language!r} is none of " + ", ".join(tag for tag, _, _ in LANGUAGES))
    return language, entries


def inserts(text):
    return sorted(INSERT.findall(text))


def check_against(english, path, entries):
    names = [name for name, _ in english]
    if [name for name, _ in entries] != names:
        fail(f"{path}: its names differ from the English table's (all of them, in the same order)")
    for (name, source), (_, text) in zip(english, entries):
        if inserts(text) != inserts(source):
            fail(f"{path}: {name} has the inserts {inserts(text)}, the English text {inserts(source)}")
        if not text:
            fail(f"{path}: {name} has no text")
        if "{" in INSERT.sub("", text) or "}" in INSERT.sub("", text):
            fail(f"{path}: {name} holds a brace that marks no insert")


def cpp_text(text):
    if not text.isascii():
        fail(f"the English text {text!r} is not ASCII")
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def write_code(header, source, english_path):
    language, english = read_table(english_path)
    if language != "en-US":
        fail(f"{english_path} is not the English table")
    check_against(english, english_path, english)
    with open(header, "w", encoding="utf-8", newline="\n") as out:
        out.write("// The launcher's messages: made from messages/en-US.txt by cmake/MessageCatalog.py.\n")
        out.write("#pragma once\n\n#include <array>\n#include <cstdint>\n#include <string_view>\n\n")
        out.write("namespace platform {\n\n")
        out.write("// Each message the launcher can show, in the order of its tables.\n")
        out.write("enum class TMessageId : std::uint16_t {\n")
        for name, _ in english:
            out.write(f"  {name},\n")
        out.write("};\n\n")
        out.write(f"inline constexpr std::size_t kMessageCount = {len(english)};\n")
        out.write("// The string resource of a message is this id plus the message's place in the table.\n")
        out.write(f"inline constexpr std::uint16_t kFirstMessageStringId = {FIRST_STRING_ID};\n\n")
        out.write("// A language that a table of messages can be written in: its tag and its resource language.\n")
        out.write("struct TMessageLanguage {\n  std::u16string_view Tag;\n  std::uint16_t LanguageId;\n};\n")
        out.write(f"inline constexpr std::array<TMessageLanguage, {len(LANGUAGES)}> kMessageLanguages{{{{\n")
        for tag, primary, sub in LANGUAGES:
            out.write(f'    {{u"{tag}", 0x{(sub << 10) | primary:04X}}},\n')
        out.write("}};\n\n")
        out.write("// The message's name in the tables.\nstd::string_view MessageName(TMessageId id);\n")
        out.write("// The message's English text with its inserts as written.\n")
        out.write("std::string_view EnglishMessage(TMessageId id);\n\n")
        out.write("} // namespace platform\n")
    with open(source, "w", encoding="utf-8", newline="\n") as out:
        out.write("// The launcher's messages: made from messages/en-US.txt by cmake/MessageCatalog.py.\n")
        out.write('#include "platform/MessageCatalog.h"\n\nnamespace platform {\n\nnamespace {\n\n')
        out.write(f"constexpr std::array<std::string_view, kMessageCount> kNames{{{{\n")
        for name, _ in english:
            out.write(f'    "{name}",\n')
        out.write("}};\n\n")
        out.write(f"constexpr std::array<std::string_view, kMessageCount> kEnglish{{{{\n")
        for _, text in english:
            out.write(f"    {cpp_text(text)},\n")
        out.write("}};\n\n} // namespace\n\n")
        out.write("std::string_view MessageName(TMessageId id) {\n")
        out.write("  return kNames[static_cast<std::size_t>(id)];\n}\n\n")
        out.write("std::string_view EnglishMessage(TMessageId id) {\n")
        out.write("  return kEnglish[static_cast<std::size_t>(id)];\n}\n\n")
        out.write("} // namespace platform\n")


def rc_text(text):
    # A resource script's string: a double quote is doubled, a backslash escapes.
    return '"' + text.replace("\\", "\\\\").replace('"', '""') + '"'


def write_rc(script, english_path, others):
    language, english = read_table(english_path)
    if language != "en-US":
        fail(f"{english_path} is not the English table")
    tables = [(language, english)]
    for path in others:
        other_language, entries = read_table(path)
        check_against(english, path, entries)
        if other_language in [tag for tag, _ in tables]:
            fail(f"{path}: a second table for {other_language}")
        tables.append((other_language, entries))
    ids = {tag: (primary, sub) for tag, primary, sub in LANGUAGES}
    with open(script, "w", encoding="utf-8", newline="\n") as out:
        out.write("// The launcher's messages in each language: made from messages/ by cmake/MessageCatalog.py.\n")
        out.write("#pragma code_page(65001)\n")
        for tag, entries in tables:
            primary, sub = ids[tag]
            out.write(f"\n// {tag}\nLANGUAGE 0x{primary:02X}, 0x{sub:02X}\nSTRINGTABLE\nBEGIN\n")
            for place, (_, text) in enumerate(entries):
                out.write(f"  {FIRST_STRING_ID + place} {rc_text(text)}\n")
            out.write("END\n")


def main(arguments):
    if len(arguments) == 4 and arguments[0] == "code":
        write_code(arguments[1], arguments[2], arguments[3])
    elif len(arguments) >= 3 and arguments[0] == "rc":
        write_rc(arguments[1], arguments[2], arguments[3:])
    else:
        fail("usage: code HEADER SOURCE en-US.txt | rc SCRIPT en-US.txt OTHER.txt...")


if __name__ == "__main__":
    main(sys.argv[1:])
