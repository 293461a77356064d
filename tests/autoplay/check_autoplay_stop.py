#!/usr/bin/env python3
"""Plays the campaign from its first level on a copy of the content in which level 0 cannot be
won (its soldiers are alerted from the start, shrug off any hit and shoot hard), and
checks that the bot stops there: every attempt is at level 0, the summary names it as the level
it could not win, lost attempts leave no health below 0, and the summary is the last output.
Usage: check_autoplay_stop.py COMMANDO SOURCE_DIR WORKDIR."""
import json
import os
import shutil
import subprocess
import sys


def fail(message):
    print("FAILED: " + message)
    sys.exit(1)


def main():
    binary, source, workdir = sys.argv[1:4]
    data = os.path.join(workdir, "data")
    shutil.rmtree(data, ignore_errors=True)
    shutil.copytree(os.path.join(source, "data"), data)
    levels_file = os.path.join(data, "levels.json")
    with open(levels_file) as f:
        content = json.load(f)
    for soldier in content["Layouts"][0]["soldiers"]:
        soldier.update({"canAlertOther": True, "Health": 1000000, "PlayerDamageApply": 5})
    with open(levels_file, "w") as f:
        json.dump(content, f)

    summary = os.path.join(workdir, "summary.json")
    if os.path.exists(summary):
        os.remove(summary)
    cmd = [binary, "--headless", "--autoplay", "--seed", "3", "--attempts", "2",
           "--prefs", os.path.join(workdir, "prefs.db"), "--fresh-prefs", "--summary", summary]
    run = subprocess.run(cmd, capture_output=True, text=True,
                         env=dict(os.environ, COMMANDO_DATA_DIR=data))
    print(run.stderr, file=sys.stderr)
    if run.returncode != 1:
        fail("exit status %d, expected 1" % run.returncode)
    with open(summary) as f:
        report = json.load(f)
    attempts = [(a["level"], a["result"]) for a in report["attempts"]]
    if attempts != [(0, "lost"), (0, "lost")]:
        fail("attempts %s, expected two lost at level 0" % attempts)
    if report.get("stopped") != "level 0 was not won in 2 attempts":
        fail("stopped: %r" % report.get("stopped"))
    if any(a["healthLeft"] != 0 for a in report["attempts"]):
        fail("health left on a lost attempt: %s" % [a["healthLeft"] for a in report["attempts"]])
    last = run.stdout.rstrip("\n").split("\n")[-1]
    if last != "stopped: level 0 was not won in 2 attempts":
        fail("the output ends with %r" % last)
    progress = [line for line in run.stderr.split("\n") if line.startswith("level 0 (1/12)")]
    if len(progress) != 2:
        fail("%d progress lines for level 0" % len(progress))
    print("stopped at level 0 as expected")


main()
