"""Checks that docs/messages.md lists the launcher's messages: CheckMessageDocs.py SOURCE_DIR

The table under "## The messages" must name every message of messages/en-US.txt, in its order, and
no other, each row's inserts column naming exactly the inserts of the message's English text. The
table is read with the build's own reader of the tables (cmake/MessageCatalog.py).
"""

import re
import runpy
import sys
from pathlib import Path


def catalog(source):
    """The build's reader of the tables: cmake/MessageCatalog.py's functions, by name."""
    return runpy.run_path(str(source / "cmake" / "MessageCatalog.py"))


def documented(doc):
    """The rows of the messages' table: name and the inserts its last column names."""
    section = doc.split("\n## The messages\n", 1)
    if len(section) < 2:
        return None
    rows = []
    for line in section[1].splitlines():
        match = re.fullmatch(r"\| `([A-Za-z0-9]+)` \|.*\| (.*) \|", line)
        if match:
            rows.append((match.group(1), set(re.findall(r"`\{([a-z]+)\}`", match.group(2)))))
    return rows


def faults(source):
    messages = catalog(source)
    _, english = messages["read_table"](source / "messages" / "en-US.txt")
    rows = documented((source / "docs" / "messages.md").read_text(encoding="utf-8"))
    if rows is None:
        return ["docs/messages.md has no section \"## The messages\""]
    found = []
    names = [name for name, _ in english]
    listed = [name for name, _ in rows]
    for name in names:
        if name not in listed:
            found.append(f"docs/messages.md does not list {name}")
    for name in listed:
        if name not in names:
            found.append(f"docs/messages.md lists {name}, which messages/en-US.txt does not hold")
    if not found and listed != names:
        found.append("docs/messages.md lists the messages in another order than messages/en-US.txt")
    inserts = dict(rows)
    for name, text in english:
        if name in inserts:
            expected = set(messages["inserts"](text))
            for insert in sorted(expected - inserts[name]):
                found.append(f"docs/messages.md does not say what {{{insert}}} of {name} holds")
            for insert in sorted(inserts[name] - expected):
                found.append(f"docs/messages.md names {{{insert}}} for {name}, whose English text has no such insert")
    return found


if __name__ == "__main__":
    problems = faults(Path(sys.argv[1]))
    for problem in problems:
        print(problem, file=sys.stderr)
    sys.exit(1 if problems else 0)
