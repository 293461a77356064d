#!/usr/bin/env python3
"""A window session under Xvfb, played by real X input through xdotool (the stick with the mouse
as a finger, the keyboard, a click on the view that takes the pointer for mouse look, the mouse
held to fire, Escape to pause, a click on Resume), recorded with --record; then the recording
replayed headless must write the same trace byte for byte and the same saved progress, and
replayed in the window it must play through; so must a headless run of the bot, shown in the
window from near its end. Usage: check_window_replay.py COMMANDO WORKDIR"""
import os
import shutil
import sqlite3
import subprocess
import sys
import time

# The window is 1280 x 720; the canvas's 1920 x 1080 layout scales by 2/3.
STICK = (173, 547)
VIEW = (900, 300)
RESUME = (387, 440)


def fail(message):
    print("FAILED: " + message)
    sys.exit(1)


def start_xvfb(work):
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x720x24",
                             "-nolisten", "tcp"], pass_fds=(write_end,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    with os.fdopen(read_end, "rb") as r:
        while not number.endswith(b"\n"):
            chunk = r.read(1)
            if not chunk:
                fail("Xvfb gave no display")
            number += chunk
    return xvfb, ":" + number.decode().strip()


def wait_for(path, text, seconds):
    end = time.time() + seconds
    while time.time() < end:
        if os.path.exists(path) and text in open(path, errors="replace").read():
            return True
        time.sleep(0.2)
    return False


def prefs_of(path):
    with sqlite3.connect(path) as db:
        return sorted(db.execute("SELECT key, kind, ivalue, fvalue, tvalue FROM prefs"))


def main():
    binary, work = sys.argv[1], sys.argv[2]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    p = lambda name: os.path.join(work, name)
    xvfb, display = start_xvfb(work)
    env = dict(os.environ, DISPLAY=display, COMMANDO_NAV_CACHE=p("nav"))
    try:
        game = subprocess.Popen([binary, "--window", "--level", "1", "--quiet", "--fresh-prefs",
                                 "--prefs", p("window.db"), "--record", p("window.replay"),
                                 "--trace", p("window.jsonl")], env=env,
                                stdout=subprocess.DEVNULL, stderr=open(p("window.err"), "w"))
        if not wait_for(p("window.jsonl"), "Current level set", 120):
            fail("the level did not start in the window")
        time.sleep(1)
        x = lambda *a: subprocess.run(["xdotool", *map(str, a)], env=env, check=True)
        steps = [
            ("mousemove", *STICK, "mousedown", 1), 0.3, ("mousemove", STICK[0] + 20, STICK[1] - 50),
            1.0, ("mouseup", 1), 0.3,
            ("keydown", "w"), 0.6, ("keyup", "w"), 0.3,
            ("mousemove", *VIEW, "click", 1), 0.5, ("mousemove_relative", "--", 40, 0), 0.3,
            ("mousemove_relative", "--", 30, 10), 0.3,
            ("mousedown", 1), 0.6, ("mouseup", 1), 0.3,
            ("key", "Escape"), 1.5, ("mousemove", *RESUME, "click", 1), 1.5,
        ]
        for s in steps:
            if isinstance(s, float):
                time.sleep(s)
            else:
                x(*s)
        game.terminate()  # SDL turns SIGTERM into a quit, as closing the window does
        if game.wait(60) != 0:
            fail("the window run exit %d: %s" % (game.returncode, open(p("window.err")).read()))

        recording = open(p("window.replay")).read()
        for feed, what in (("\ntbp 173 547\n", "the finger on the stick"), ('\nk "w" 1\n', "w"),
                           ("\npc 1\n", "the pointer taken for mouse look"), ("\npm ", "mouse look"),
                           ("\npb 0 1\n", "the fire button"), ('\nk "escape" 1\n', "Escape")):
            if feed not in recording:
                fail("the recording has no %s (%r)" % (what, feed))
        if '"name":"GamePause"' not in open(p("window.jsonl")).read():
            fail("Escape did not pause the game")

        r = subprocess.run([binary, "--replay", p("window.replay"), "--quiet", "--prefs",
                            p("replayed.db"), "--trace", p("replayed.jsonl")], env=env,
                           capture_output=True, text=True, timeout=600)
        if r.returncode != 0 or "as recorded" not in r.stderr:
            fail("headless replay exit %d: %s" % (r.returncode, r.stderr))
        if open(p("window.jsonl"), "rb").read() != open(p("replayed.jsonl"), "rb").read():
            fail("the headless replay's trace differs from the window session's")
        if prefs_of(p("window.db")) != prefs_of(p("replayed.db")):
            fail("the headless replay's saved progress differs")

        r = subprocess.run([binary, "--window", "--replay", p("window.replay"), "--quiet",
                            "--trace", p("shown.jsonl")], env=env, capture_output=True, text=True,
                           timeout=600)
        if r.returncode != 0 or "as recorded" not in r.stderr:
            fail("window replay exit %d: %s" % (r.returncode, r.stderr))
        if open(p("window.jsonl"), "rb").read() != open(p("shown.jsonl"), "rb").read():
            fail("the window replay's trace differs")

        # A headless run of the bot, its attempt file shown in the window: unshown up to its
        # watch frame (moved near the end, to keep the test short), then drawn, as recorded.
        r = subprocess.run([binary, "--headless", "--autoplay", "--quiet", "--levels", "0",
                            "--seed", "7", "--fresh-prefs", "--prefs", p("bot.db"),
                            "--record-dir", p("attempts")], env=env, capture_output=True,
                           text=True, timeout=600)
        attempt = os.path.join(p("attempts"), "attempt-01-level-0-won.replay")
        if r.returncode != 0 or not os.path.exists(attempt):
            fail("autoplay with --record-dir: exit %d %s" % (r.returncode, r.stderr))
        text = open(attempt).read()
        frames = int(text.rsplit("\nend ", 1)[1].split()[0])
        text = "\n".join(l for l in text.split("\n") if not l.startswith("watch "))
        with open(p("late.replay"), "w") as f:
            f.write(text.replace("\nend ", "\nwatch %d\nend " % (frames - 30)))
        r = subprocess.run([binary, "--window", "--replay", p("late.replay"), "--quiet"], env=env,
                           capture_output=True, text=True, timeout=600)
        if "replayed %d frames as recorded" % frames not in r.stderr:
            fail("the bot's attempt in the window: exit %d %s" % (r.returncode, r.stderr))
    finally:
        xvfb.terminate()
    print("window session recorded and replayed: same trace and saved progress")


if __name__ == "__main__":
    main()
