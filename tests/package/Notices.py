"""What the third-party notices must say of each shipped exe, read from its link map.

Each archive or object the linker took from the toolchain belongs to one library; the notices file
names, for each exe, exactly the libraries in it, and holds the licence texts of those that ask for
their notice with binaries, as their Debian packages' copyright files give them.
"""

import re
from pathlib import Path

# The runtime's licences are the same for both widths; the i686 package's copyright file holds them.
MINGW_COPYRIGHT = Path("/usr/share/doc/mingw-w64-i686-dev/copyright")

# The library of a file the linker loaded, by its file name.
LIBRARIES = {
    "libstdc++.a": "libstdc++",
    "libgcc.a": "libgcc",
    "libgcc_eh.a": "libgcc",
    "crtbegin.o": "libgcc",
    "crtend.o": "libgcc",
    "libpthread.a": "winpthreads",
    "libwinpthread.a": "winpthreads",
    "libz.a": "zlib",
    "crt2.o": "MinGW-w64 runtime",
    "crt2u.o": "MinGW-w64 runtime",
    "libmingw32.a": "MinGW-w64 runtime",
    "libmingwex.a": "MinGW-w64 runtime",
    "libmoldname.a": "MinGW-w64 runtime",
    "libmsvcrt.a": "MinGW-w64 runtime",
}
# The toolchain's own folders: anything from them is third-party code.
TOOLCHAIN = re.compile(r"^/usr/(lib/gcc/|(i686|x86_64)-w64-mingw32/)")
# Members of the runtime whose sources carry a licence of their own (Debian's copyright file names
# them by source file; a member is named after its source).
GDTOA = "dmisc|dtoa|g__fmt|g_dfmt|g_ffmt|g_xfmt|gdtoa|gethex|gmisc|hd_init|hexnan|misc|smisc|strtodg|strtof|strtopx|sum|ulp|mingw_pformat"
MEMBER_LICENCES = [
    (re.compile(r"libmingwex\.a\(lib(32|64)_libmingwex_a-(" + GDTOA + r")\.o\)"), "Lucent"),
    (re.compile(r"libmingwex\.a\(lib(32|64)_libmingwex_a-(qnan|strtodnrp)\.o\)"), "David-Gay"),
    (re.compile(r"libmingwex\.a\(lib(32|64)_libmingwex_a-(s_erf|sf_erf|e_fmod|e_fmodf|e_pow|e_powf|e_remainder|e_remainderf)\.o\)"), "Permissive-Sun"),
    (re.compile(r"libmingwex\.a\(lib(32|64)_libmingwex_a-(getopt)\.o\)"), "BSD-2-clause-NetBSD"),
    (re.compile(r"libmingwex\.a\(lib(32|64)_libmingwex_a-(strtok_r)\.o\)"), "BSD-3-clause"),
    (re.compile(r"lib(win)?pthread\.a\([^)]*dll_math\.o\)"), "BSD-3-clause"),
]

def linked_files(link_map):
    """The toolchain's files the linker took: archives with a member, and objects it loaded."""
    files = set(re.findall(r"^(/\S+?\.a)\(", link_map, re.M))
    files |= set(re.findall(r"^LOAD (/\S+\.o)$", link_map, re.M))
    return {path for path in files if TOOLCHAIN.match(path)}


def libraries(link_map):
    """The libraries in the exe, and the files that belong to none known."""
    names, unknown = set(), set()
    for path in linked_files(link_map):
        base = Path(path).name
        if base in LIBRARIES:
            names.add(LIBRARIES[base])
        elif base.startswith("lib") and base.endswith(".a") and re.search(r"/(i686|x86_64)-w64-mingw32/lib", path):
            names.add("MinGW-w64 runtime")  # an import library of a Windows DLL
        else:
            unknown.add(path)
    return names, unknown


def licence_text(name):
    """A licence's text as the copyright file holds it, one space of indent and "." lines undone."""
    text = MINGW_COPYRIGHT.read_text()
    found = re.search(r"^License: " + re.escape(name) + r"\n((?: .*\n)+)", text, re.M)
    return "\n".join("" if line == " ." else line[1:] for line in found.group(1).splitlines())


def squeezed(text):
    return " ".join(text.split())


def required_texts(link_map, names):
    """The licence texts the exe's notices must hold."""
    texts = {}
    if "MinGW-w64 runtime" in names:
        texts["ZPL-2.1"] = licence_text("ZPL-2.1")
    for members, name in MEMBER_LICENCES:
        if members.search(link_map):
            texts[name] = licence_text(name)
    if "winpthreads" in names:
        texts["expat"] = licence_text("expat")
        texts["BSD-3-clause-Lockless"] = licence_text("BSD-3-clause-Lockless")
    return texts


def listed(notices, exe):
    """The libraries the notices name for the exe, or None."""
    found = re.search(r"^" + re.escape(exe) + r": (.+)$", notices, re.M)
    return None if found is None else {name.strip() for name in found.group(1).split(",")}


def notice_faults(notices, exe, link_map):
    names, unknown = libraries(link_map)
    found = [f"{exe} links {path}, which belongs to no library the notices know" for path in sorted(unknown)]
    said = listed(notices, exe)
    if said != names:
        found.append(f"the notices name {sorted(said or [])} for {exe}, its link map {sorted(names)}")
    found += [
        f"the notices lack the {name} licence text that {exe} needs"
        for name, text in required_texts(link_map, names).items()
        if squeezed(text) not in squeezed(notices)
    ]
    return found
