#!/usr/bin/env python3
"""Fails when an #include runs against the layers.

engine < kits < game, engine < render, app and bench on top; tests/X as layer X; tests/support
(helpers that every suite may use) includes no project code. Inside engine
each subsystem sees only the ones it links; engine/*/internal/ is for engine code (and the
benchmarks' baselines) alone; a third-party header appears only in the layer that wraps it; a
folder of game/ includes only folders below it in GAME_ORDER, and none includes one that
includes it back. Usage: check_layers.py [ROOT] (default: the repository).
"""

import os
import re
import sys

SOURCE_DIRS = ["engine", "kits", "game", "render", "app", "bench", "tests"]
# Fixtures of this check's own test break the rules on purpose.
SKIP_DIRS = {os.path.join("tests", "layers")}

# What each engine subsystem may include besides itself; mirrors engine/CMakeLists.txt.
ENGINE_DEPS = {
    "core": [],
    "platform": ["core"],
    "physics": ["core"],
    "nav": ["core"],
    "anim": ["core"],
    "audio": ["core"],
    "input": ["core"],
    "visual": ["core", "anim"],
    "ui": ["core", "input"],
    "scenario": ["core", "platform", "ui", "input", "audio"],
}

# Project folders each layer may include.
LAYER_SEES = {
    "engine": ["engine"],
    "kits": ["engine", "kits"],
    "game": ["engine", "kits", "game"],
    # The window knows the engine alone; the application reads the game for it.
    "render": ["engine", "render"],
    "app": ["engine", "kits", "game", "render", "app"],
    "bench": ["engine", "kits", "game", "render", "app", "bench"],
}

TESTED_LAYERS = ["engine", "kits", "game"]

# The folders of game/, lowest first: a folder includes only folders of a lower rank. Content
# loading reads the records the game folders define; figures are built from shapes and clips;
# the scene builders put everything together.
GAME_ORDER = [
    ["shared"],
    ["ads"],
    ["player"],
    ["gamestate"],
    ["menus", "enemies", "cutscenes"],
    ["content"],
    ["figures"],
    ["scenes"],
]
GAME_RANK = {folder: rank for rank, folders in enumerate(GAME_ORDER) for folder in folders}

# Third-party headers (by the start of the include path) and the folders that wrap them.
THIRD_PARTY = [
    (("btBullet", "BulletCollision/", "BulletDynamics/", "LinearMath/"), ["engine/physics", "bench"]),
    (("Recast", "Detour"), ["engine/nav", "bench"]),
    (("sqlite3",), ["engine/platform"]),
    (("curl/",), ["engine/platform"]),
    (("nlohmann/json_fwd.hpp",), ["engine", "game"]),
    (("nlohmann/",), ["engine", "kits/adsdk", "game/content/*.cpp", "app", "tests"]),
    (("stb/stb_truetype",), ["engine/ui"]),
    # Run-time pictures (a downloaded advert image) are decoded in the engine, by decoders made
    # for outside input; stb_image reads only the window's own screenshots.
    (("png.h", "jpeglib.h", "jerror.h"), ["engine/ui", "tests/support"]),
    (("SDL", "GL/", "imgui", "stb/stb_image"), ["render"]),
    (("CLI/",), ["app"]),
    (("gtest/", "gmock/"), ["tests"]),
    (("benchmark/",), ["bench"]),
]

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer_of(rel):
    """The layer whose rules a file follows: tests/X/... follows X; the window's tests run the
    whole game, like app."""
    parts = rel.split("/")
    if parts[0] == "tests":
        if len(parts) > 2 and parts[1] == "support":
            return "support"
        return parts[1] if len(parts) > 2 and parts[1] in TESTED_LAYERS else "app"
    return parts[0]


def allowed_project_include(rel, inc):
    parts = rel.split("/")
    target = inc.split("/")
    if target[0] == "tests":
        return parts[0] == "tests" and (len(target) < 2 or target[1] in (parts[1], "support"))
    layer = layer_of(rel)
    if target[0] not in LAYER_SEES.get(layer, []):
        return False
    if "internal" in target[2:-1] and target[0] == "engine" and layer != "engine":
        # The benchmarks' baselines hand the engine's own Detour and Bullet objects to the bare
        # libraries, so they may look inside too.
        return layer == "bench"
    if parts[0] == "engine" and target[0] == "engine" and len(parts) > 2 and len(target) > 2:
        return target[1] == parts[1] or target[1] in ENGINE_DEPS.get(parts[1], [])
    return True


def game_order_problem(where, a, b):
    """game/a including game/b against GAME_ORDER, or a folder the order does not name."""
    for folder in (a, b):
        if folder not in GAME_RANK:
            return [f"{where}: game/{folder} has no place in GAME_ORDER (scripts/check_layers.py)"]
    if GAME_RANK[b] >= GAME_RANK[a]:
        order = " < ".join(", ".join(f) for f in GAME_ORDER)
        return [f"{where}: game/{a} may not include game/{b} (order: {order})"]
    return []


def third_party_rule(inc):
    for prefixes, owners in THIRD_PARTY:
        if inc.startswith(prefixes):
            return owners
    return None


def owner_matches(rel, owner):
    """A folder's rule covers its tests too."""
    for path in (rel, rel[len("tests/"):] if rel.startswith("tests/") else None):
        if path is None:
            continue
        if owner.endswith("/*.cpp"):
            if path.startswith(owner[: -len("*.cpp")]) and path.endswith(".cpp"):
                return True
        elif path == owner or path.startswith(owner + "/"):
            return True
    return False


def sources(root):
    for top in SOURCE_DIRS:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, top)):
            rel_dir = os.path.relpath(dirpath, root)
            dirnames[:] = [d for d in dirnames if os.path.join(rel_dir, d) not in SKIP_DIRS]
            for name in sorted(filenames):
                if name.endswith((".h", ".hpp", ".cpp")):
                    yield os.path.join(rel_dir, name).replace(os.sep, "/")


def game_folder_cycles(edges):
    """Pairs of game folders that reach each other through includes."""
    def reach(start):
        seen, todo = set(), [start]
        while todo:
            for nxt in edges.get(todo.pop(), ()):
                if nxt not in seen:
                    seen.add(nxt)
                    todo.append(nxt)
        return seen

    found = []
    folders = sorted(edges)
    for a in folders:
        for b in sorted(edges[a]):
            if a in reach(b):
                found.append((a, b))
    return found


def check(root):
    problems = []
    game_edges = {}
    game_where = {}
    for rel in sources(root):
        with open(os.path.join(root, rel), encoding="utf-8") as f:
            for lineno, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                quoted, inc = m.group(1) == '"', m.group(2)
                top = inc.split("/")[0]
                where = f"{rel}:{lineno}: {line.strip()}"
                if quoted and top in LAYER_SEES or quoted and top == "tests":
                    if not allowed_project_include(rel, inc):
                        what = "engine internals" if "/internal/" in inc else f"{top}/"
                        problems.append(f"{where}: {layer_of(rel)} code may not include {what}")
                    if rel.startswith("game/") and top == "game":
                        a, b = rel.split("/")[1], inc.split("/")[1]
                        if a != b and "." not in a:
                            game_edges.setdefault(a, set()).add(b)
                            game_where.setdefault((a, b), where)
                            problems.extend(game_order_problem(where, a, b))
                    continue
                owners = third_party_rule(inc)
                if owners and not any(owner_matches(rel, o) for o in owners):
                    problems.append(f"{where}: {inc} belongs to {', '.join(owners)} only")
    for a, b in game_folder_cycles(game_edges):
        problems.append(f"{game_where[(a, b)]}: game/{a} includes game/{b}, which includes "
                        f"game/{a} back (directly or through other folders)")
    return problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    problems = check(os.path.abspath(root))
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include(s) against the layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
