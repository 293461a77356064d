#!/usr/bin/env python3
"""Fails when a static data member of a game class is missing from resetGameStatics.

Every `static` data member declared in a header under game/ (constants and functions aside)
must be named as `Class::member` in game/scenes/game_statics.cpp, so that the reset every test
fixture calls cannot forget it. Usage: check_game_statics.py [ROOT] (default: the repository).
"""

import os
import re
import sys

RESET_FILE = os.path.join("game", "scenes", "game_statics.cpp")
CLASS = re.compile(r"^\s*(?:class|struct)\s+(\w+)")
# `static T name;` or `static T name = ...;` or `static T name{...};`, not a function.
STATIC_MEMBER = re.compile(r"^\s*static\s+(?!constexpr\b|const\b)(?:inline\s+)?[^(;=]*?(\w+)\s*(?:[={][^;]*)?;")


def static_members(path):
    classes, members = [], []
    with open(path, encoding="utf-8") as f:
        for lineno, line in enumerate(f, 1):
            if m := CLASS.match(line):
                classes.append(m.group(1))
            elif (m := STATIC_MEMBER.match(line)) and "(" not in line.split("=")[0]:
                members.append((lineno, m.group(1)))
    return classes, members


def check(root):
    with open(os.path.join(root, RESET_FILE), encoding="utf-8") as f:
        reset = f.read()
    problems = []
    for dirpath, _, filenames in os.walk(os.path.join(root, "game")):
        for name in sorted(filenames):
            if not name.endswith(".h"):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            classes, members = static_members(path)
            for lineno, member in members:
                owners = "|".join(map(re.escape, classes)) or r"\w+"
                if not re.search(rf"\b(?:{owners})::{re.escape(member)}\b", reset):
                    problems.append(f"{rel}:{lineno}: static {member} is not reset in {RESET_FILE}")
    return problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    problems = check(os.path.abspath(root))
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
