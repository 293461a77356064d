#!/usr/bin/env python3
"""Records runs of the real executable and plays them again: the same trace byte for byte and the
same saved progress; an autoplay attempt with the same summary line; per-attempt files from
--record-dir; refusals of other content, another version, a damaged and a cut short file; and a
changed input that the replay notices. Usage: check_replay.py COMMANDO WORKDIR"""
import os
import re
import shutil
import sqlite3
import subprocess
import sys

failures = []


def check(ok, message):
    if not ok:
        failures.append(message)
        print("FAILED: " + message)


def run(binary, *args, env=None):
    r = subprocess.run([binary, *args], capture_output=True, text=True, env=env, timeout=900)
    return r


def prefs_of(path):
    with sqlite3.connect(path) as db:
        return sorted(db.execute("SELECT key, kind, ivalue, fvalue, tvalue FROM prefs"))


def read(path):
    with open(path, "rb") as f:
        return f.read()


def without_real_seconds(text):
    return re.sub(r"real [0-9.]+ s", "real - s", text)


def main():
    binary, work = sys.argv[1], sys.argv[2]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    p = lambda name: os.path.join(work, name)
    env = dict(os.environ, COMMANDO_NAV_CACHE=p("nav"))

    # A plain headless run straight into a level, recorded, then replayed.
    r = run(binary, "--headless", "--quiet", "--level", "2", "--seconds", "20", "--seed", "4",
            "--prefs", p("run.db"), "--fresh-prefs", "--record", p("run.replay"), "--trace",
            p("run.jsonl"), env=env)
    check(r.returncode == 0, "recorded run exit %d: %s" % (r.returncode, r.stderr))
    r = run(binary, "--headless", "--quiet", "--replay", p("run.replay"), "--prefs",
            p("replayed.db"), "--trace", p("replayed.jsonl"), env=env)
    check(r.returncode == 0, "replay exit %d: %s" % (r.returncode, r.stderr))
    check("replayed 1200 frames as recorded" in r.stderr, "replay said: " + r.stderr)
    check(read(p("run.jsonl")) == read(p("replayed.jsonl")), "the replay's trace differs")
    check(prefs_of(p("run.db")) == prefs_of(p("replayed.db")), "the replay's saved progress differs")
    # A recording changes nothing: the same run unrecorded writes the same trace.
    run(binary, "--headless", "--quiet", "--level", "2", "--seconds", "20", "--seed", "4",
        "--prefs", p("plain.db"), "--fresh-prefs", "--trace", p("plain.jsonl"), env=env)
    check(read(p("plain.jsonl")) == read(p("run.jsonl")), "recording changed the trace")
    # A replay without --prefs leaves the player's own preferences alone.
    home = dict(env, XDG_DATA_HOME=p("home"))
    r = run(binary, "--headless", "--quiet", "--replay", p("run.replay"), env=home)
    check(r.returncode == 0 and not os.path.exists(p("home")),
          "a replay without --prefs wrote the default preferences")

    # The bot's levels 0-1 from fresh preferences, recorded, with a file per attempt.
    r = run(binary, "--headless", "--autoplay", "--quiet", "--levels", "0-1", "--seed", "7",
            "--prefs", p("bot.db"), "--fresh-prefs", "--record", p("bot.replay"), "--record-dir",
            p("attempts"), "--trace", p("bot.jsonl"), env=env)
    check(r.returncode == 0, "recorded autoplay exit %d: %s" % (r.returncode, r.stderr))
    summary = r.stdout
    attempt_files = re.findall(r"replay (\S+)", summary)
    check(len(attempt_files) == summary.count("\nlevel ") + summary.startswith("level "),
          "every attempt line names a replay file:\n" + summary)
    r = run(binary, "--headless", "--quiet", "--replay", p("bot.replay"), "--prefs",
            p("bot-replayed.db"), "--trace", p("bot-replayed.jsonl"), env=env)
    check(r.returncode == 0, "autoplay replay exit %d: %s" % (r.returncode, r.stderr))
    check(read(p("bot.jsonl")) == read(p("bot-replayed.jsonl")), "the autoplay replay's trace differs")
    strip = lambda s: re.sub(r"  replay \S+", "", without_real_seconds(s))
    check(strip(summary) == strip(r.stdout),
          "summaries differ:\n" + summary + "\nreplayed:\n" + r.stdout)
    check(prefs_of(p("bot.db")) == prefs_of(p("bot-replayed.db")), "autoplay progress differs")
    # Each plays the run up to its attempt's end (the bot then stops: the recording ended).
    for f in attempt_files:
        r = run(binary, "--headless", "--quiet", "--replay", f, env=env)
        check(r.returncode in (0, 1) and "as recorded" in r.stderr,
              "attempt file %s: %s" % (f, r.stderr))

    # Refusals: each names what is wrong and exits 2.
    text = read(p("run.replay")).decode()
    cases = {
        "truncated": (text[: len(text) // 2 + 3], r":\d+: the file ends inside a line"),
        "no end": (text[: text.rfind("end ")], r":\d+: the file ends before its end line"),
        "damaged": (text.replace("\n= ", "\n= x", 1), r":\d+: the frame count is not a number"),
        "version": (re.sub(r'version "[^"]*"', 'version "0.0-other"', text),
                    r"recorded by version 0.0-other of the game, this is version"),
    }
    for name, (body, expected) in cases.items():
        with open(p(name + ".replay"), "w") as f:
            f.write(body)
        r = run(binary, "--headless", "--quiet", "--replay", p(name + ".replay"), env=env)
        check(r.returncode == 2 and re.search(expected, r.stderr),
              "%s: exit %d, %s" % (name, r.returncode, r.stderr))
    data = p("data")
    shutil.copytree(os.path.join(os.environ.get("COMMANDO_SOURCE_DIR", "."), "data"), data)
    with open(os.path.join(data, "store.json"), "a") as f:
        f.write("\n")
    r = run(binary, "--headless", "--quiet", "--replay", p("run.replay"),
            env=dict(env, COMMANDO_DATA_DIR=data))
    check(r.returncode == 2 and "recorded with other content: store.json differs" in r.stderr,
          "other content: exit %d, %s" % (r.returncode, r.stderr))

    # A swipe over the look pad that the recording never had, ten seconds in: the replay notices
    # the game going another way at the next digest.
    parts = text.split("\n= 60\n")
    swipe = "\ntb 1400 500\n= 1\ntm -1 1600 520\n= 1\nte -1\n= 58\n"
    swiped = "\n= 60\n".join(parts[:10]) + swipe + "\n= 60\n".join(parts[10:])
    with open(p("swiped.replay"), "w") as f:
        f.write(swiped)
    r = run(binary, "--headless", "--quiet", "--replay", p("swiped.replay"), env=env)
    check(r.returncode == 3 and "went another way than the recording at frame 660" in r.stderr,
          "swiped: exit %d, %s" % (r.returncode, r.stderr))

    if failures:
        sys.exit(1)
    print("replays: all checks held")


if __name__ == "__main__":
    main()
