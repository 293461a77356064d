#!/usr/bin/env python3
"""Runs `commando --headless --autoplay` from fresh preferences and checks what it leaves behind:
its exit status, the JSON summary, the saved progress and the trace (levels completed, each reward
paid once). Usage: check_autoplay_run.py COMMANDO WORKDIR SEED [LEVELS]; without LEVELS the whole
campaign is played."""
import json
import os
import sqlite3
import subprocess
import sys


def fail(message):
    print("FAILED: " + message)
    sys.exit(1)


def main():
    binary, workdir, seed = sys.argv[1], sys.argv[2], sys.argv[3]
    levels_arg = sys.argv[4] if len(sys.argv) > 4 else None
    os.makedirs(workdir, exist_ok=True)
    prefs = os.path.join(workdir, "prefs.db")
    summary = os.path.join(workdir, "summary.json")
    trace = os.path.join(workdir, "trace.jsonl")
    for f in (summary, trace):
        if os.path.exists(f):
            os.remove(f)
    cmd = [binary, "--headless", "--autoplay", "--quiet", "--seed", seed, "--prefs", prefs,
           "--fresh-prefs", "--summary", summary, "--trace", trace]
    if levels_arg:
        cmd += ["--levels", levels_arg]
    run = subprocess.run(cmd, capture_output=True, text=True)
    print(run.stdout)
    print(run.stderr, file=sys.stderr)
    if run.returncode != 0:
        fail("exit status %d" % run.returncode)

    source = os.environ.get("COMMANDO_SOURCE_DIR", ".")
    with open(os.path.join(source, "data", "levels.json")) as f:
        content = json.load(f)["Missions"][0]["Levels"]
    chosen = list(range(int(levels_arg.split("-")[0]), int(levels_arg.split("-")[-1]) + 1)) \
        if levels_arg else list(range(len(content)))

    with open(summary) as f:
        report = json.load(f)
    attempts = report["attempts"]
    keys = {"level", "result", "gameSeconds", "realSeconds", "shots", "hits", "headShots",
            "healthLeft", "grenades"}
    for a in attempts:
        if not keys <= set(a):
            fail("attempt lacks %s: %s" % (keys - set(a), a))
        if a["result"] not in ("won", "lost", "stuck"):
            fail("unknown result %r" % a["result"])
        if not 0 <= a["headShots"] <= a["hits"] or a["shots"] < 0 or a["gameSeconds"] <= 0:
            fail("implausible tally %s" % a)
    if [a["level"] for a in attempts if a["result"] == "won"] != chosen:
        fail("levels won %s, chosen %s" % ([a["level"] for a in attempts], chosen))
    for level in chosen:
        tries = [a for a in attempts if a["level"] == level]
        if len(tries) > 3:
            fail("level %d took %d attempts" % (level, len(tries)))
        if tries[-1]["result"] != "won" or tries[-1]["healthLeft"] <= 0:
            fail("level %d: last attempt %s" % (level, tries[-1]))
    totals = report["totals"]
    if totals["levelsCompleted"] != len(chosen) or totals["attempts"] != len(attempts) or \
            totals["shots"] != sum(a["shots"] for a in attempts):
        fail("totals do not add up: %s" % totals)

    db = sqlite3.connect(prefs)
    saved = dict(db.execute("select key, ivalue from prefs where kind = 1").fetchall())
    unlocked = min(len(content), chosen[-1] + 2)
    if saved.get("TotalLevels") != unlocked:
        fail("TotalLevels %s, expected %d" % (saved.get("TotalLevels"), unlocked))

    events = [json.loads(line) for line in open(trace)]
    # A damage report after the final kill runs the completion again (the rules allow it; the
    # run still pays once), so completions are counted once per level run, not per log line.
    completions, run, completed = [], 0, set()
    for e in events:
        if e["kind"] == "scene":
            run += 1
        elif e["kind"] == "log" and e["text"] == "LevelCompelte" and run not in completed:
            completed.add(run)
            completions.append(e)
    if len(completions) != len(chosen):
        fail("%d completions in the trace for %d levels" % (len(completions), len(chosen)))
    cash = [int(e["value"]) for e in events if e["kind"] == "prefs" and e["key"] == "TotalCash"]
    # The first write is the starting cash; then one payment per completion, of that level's
    # reward, and a lower value for each purchase in the store.
    steps = [b - a for a, b in zip(cash, cash[1:])]
    paid = [d for d in steps if d > 0]
    spent = [d for d in steps if d < 0]
    rewards = [content[level]["reward"] for level in chosen]
    if paid != rewards:
        fail("cash paid %s, rewards %s" % (paid, rewards))
    bought = [e for e in events if e["kind"] == "prefs" and e["type"] == "int" and
              e["value"] == "1" and e["key"] in ("Shotgun", "MP5", "AK47", "M4Rifle",
                                                 "SniperRifle", "Grenades", "UnlockAllGuns")]
    if len(spent) != len(bought):
        fail("%d cash drops for %d purchases" % (len(spent), len(bought)))
    if saved.get("TotalCash") != cash[0] + sum(steps) or saved.get("TotalCash") < 0:
        fail("TotalCash %s, expected %d" % (saved.get("TotalCash"), cash[0] + sum(steps)))
    print("autoplay run checked: %d levels, %d attempts" % (len(chosen), len(attempts)))


main()
