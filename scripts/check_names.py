#!/usr/bin/env python3
"""Fails when an operation or message name written as a string names nothing.

Operations are reached by name (delayed calls, messages, button bindings, scenario steps), so a
typo compiles and fails silently at run time. Every class table (`describeClass<T, Base>("Name",
...)` with its `op("...")` and `opFn("...")` lines) is read from the sources, then every name
written as a string in one of the shapes below must be an operation of a table:

- `invoke("X", ...)`, `cancelInvoke("X")`, `isInvoking("X")`: of the calling class or its bases;
- `addPersistentListener({target, "Class", "X", ...})`: of that class ("GameObject" has only
  SetActive), or of any class when the class is left empty;
- `sendMessage(target, "X")`, a message helper (`toCamera("X")`, word tables of `byWord`),
  `bind(target, "X")`, and `call OBJECT X` in scenario files: of any class.

Names that code passes along in variables are checked where the scenes are built
(tests/game/scenes/name_bindings_test.cpp). Usage: check_names.py [ROOT] (default: the
repository).
"""

import os
import re
import shlex
import sys

CODE_DIRS = ["engine", "kits", "game", "app"]
SCENARIO_DIR = os.path.join("tests", "scenarios")

TABLE = re.compile(r'describe(?:Class|Record)<\s*([\w:]+)\s*(?:,\s*([\w:]+)\s*)?>\(\s*"([^"]+)"')
OP = re.compile(r'\b(?:op|opFn)\(\s*"([^"]+)"')
# A member function's definition at the start of a line: `void Foo::bar(` (clang-format keeps
# namespace contents unindented).
DEFINITION = re.compile(r"^(?!\s)(?!return\b)[\w:<>,*& ]*?\b(\w+)::~?\w+\([^;]*$")

OWN_CLASS = "own"
NAMED_CLASS = "named"
ANY_CLASS = "any"
# Where a name stands in code, and whose table must hold it.
SHAPES = [
    (re.compile(r'\b(?:invoke|cancelInvoke|isInvoking)\(\s*"([^"]+)"'), OWN_CLASS),
    (re.compile(r'\baddPersistentListener\(\s*\{[^,{}]+,\s*"(\w*)",\s*"([^"]+)"'), NAMED_CLASS),
    (re.compile(r'\bsendMessage\((?:[^;"]|"[^"]*")*?,\s*"([^"]+)"'), ANY_CLASS),
    (re.compile(r'\btoCamera\(\s*"([^"]+)"'), ANY_CLASS),
    (re.compile(r'\bbind\([^,;"]+,\s*"([^"]+)"'), ANY_CLASS),
]
# `byWord({{"word", "Message"}, ...}, any)`: the messages are the second strings of the pairs.
WORD_TABLE = re.compile(r"\bbyWord\(\{(.*?)\}\s*,\s*\w+\s*\)", re.S)
WORD_PAIR = re.compile(r'\{\s*"[^"]*"\s*,\s*"([^"]+)"\s*\}')


# Messages the advertising facade sends although no component takes them: the platform logs
# that they had no receiver, as the game's rules have it (banners go through their own objects).
NO_RECEIVER = {
    "LoadBanner", "ShowBanner", "HideBanner", "LoadBigBanner", "ShowBigBanner", "HideBigBanner",
    "LoadFaceBook", "ShowFaceBook", "showAirpush",
}


def short(type_name):
    return type_name.split("::")[-1]


def code_files(root):
    for top in CODE_DIRS:
        for dirpath, _, filenames in os.walk(os.path.join(root, top)):
            for name in sorted(filenames):
                if name.endswith((".h", ".cpp")):
                    path = os.path.join(dirpath, name)
                    yield os.path.relpath(path, root).replace(os.sep, "/"), path


def read_tables(texts):
    """C++ class name -> (base class name or None, set of operation names)."""
    tables = {}
    for text in texts.values():
        matches = list(TABLE.finditer(text))
        for i, m in enumerate(matches):
            end = matches[i + 1].start() if i + 1 < len(matches) else len(text)
            stop = text.find("return info", m.end(), end)
            block = text[m.end() : stop if stop >= 0 else end]
            base = short(m.group(2)) if m.group(2) else None
            tables[short(m.group(1))] = (base, set(OP.findall(block)))
            if m.group(3) != short(m.group(1)):
                tables[m.group(3)] = tables[short(m.group(1))]
    return tables


def ops_of(tables, cls):
    ops, seen = set(), set()
    while cls in tables and cls not in seen:
        seen.add(cls)
        base, own = tables[cls]
        ops |= own
        cls = base
    return ops


def class_at(lines, lineno):
    """The class whose member function holds line `lineno` (1-based), or None."""
    for line in reversed(lines[:lineno]):
        if m := DEFINITION.match(line):
            return m.group(1)
    return None


def code_uses(rel, text):
    """(line, name, scope, class) for every name written in a known shape."""
    lines = text.split("\n")
    uses = []
    line_of = lambda offset: text.count("\n", 0, offset) + 1
    for pattern, scope in SHAPES:
        for m in pattern.finditer(text):
            line = line_of(m.start())
            if scope == OWN_CLASS:
                uses.append((line, m.group(1), OWN_CLASS, class_at(lines, line)))
            elif scope == NAMED_CLASS:
                cls = m.group(1)
                uses.append((line, m.group(2), NAMED_CLASS if cls else ANY_CLASS, cls or None))
            else:
                uses.append((line, m.group(1), ANY_CLASS, None))
    for table in WORD_TABLE.finditer(text):
        for pair in WORD_PAIR.finditer(table.group(1)):
            uses.append((line_of(table.start(1) + pair.start()), pair.group(1), ANY_CLASS, None))
    return uses


def scenario_uses(root):
    folder = os.path.join(root, SCENARIO_DIR)
    for dirpath, _, filenames in os.walk(folder):
        for name in sorted(filenames):
            if not name.endswith(".scn"):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            with open(path, encoding="utf-8") as f:
                for lineno, line in enumerate(f, 1):
                    try:
                        tokens = shlex.split(line, comments=True)
                    except ValueError:
                        continue  # the runner reports a malformed line itself
                    if len(tokens) >= 3 and tokens[0] == "call":
                        yield rel, lineno, tokens[2]


def check(root):
    texts = {}
    for rel, path in code_files(root):
        with open(path, encoding="utf-8") as f:
            texts[rel] = f.read()
    tables = read_tables(texts)
    every_op = set().union(*(ops for _, ops in tables.values())) if tables else set()
    problems = []
    for rel, text in sorted(texts.items()):
        if rel == "engine/core/reflect.h":
            continue  # the table builder's own documentation
        for line, name, scope, cls in code_uses(rel, text):
            if scope == NAMED_CLASS and cls == "GameObject":
                if name != "SetActive":
                    problems.append(f"{rel}:{line}: GameObject has no operation {name} "
                                    "(only SetActive)")
            elif scope != ANY_CLASS and cls in tables:
                if name not in ops_of(tables, cls):
                    problems.append(f"{rel}:{line}: {name} is not an operation of {cls} "
                                    "or its bases")
            elif scope == NAMED_CLASS:
                problems.append(f"{rel}:{line}: no class table named {cls}")
            elif name not in every_op and name not in NO_RECEIVER:
                problems.append(f"{rel}:{line}: no class table has an operation {name}")
    for rel, line, name in scenario_uses(root):
        if name not in every_op:
            problems.append(f"{rel}:{line}: no class table has an operation {name}")
    return problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    problems = check(os.path.abspath(root))
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
