#!/usr/bin/env python3
"""The campaign's difficulty curve, measured with the autoplay bot: plays the whole campaign from
fresh preferences once per seed and prints, for each level, the share of first attempts lost, the
health left and the game seconds, hits and head shots of first attempts, then how many seeds won the campaign
within the attempts allowed. Usage: level_curve.py COMMANDO [--seeds 1-20] [--attempts 3] [--jobs 2]."""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile


def seed_range(text):
    first, _, last = text.partition("-")
    return list(range(int(first), int(last or first) + 1))


def play(binary, seed, attempts, workdir):
    prefs = os.path.join(workdir, "prefs-%d.db" % seed)
    summary = os.path.join(workdir, "summary-%d.json" % seed)
    run = subprocess.run([binary, "--headless", "--autoplay", "--quiet", "--fresh-prefs",
                          "--prefs", prefs, "--seed", str(seed), "--attempts", str(attempts),
                          "--summary", summary], capture_output=True, text=True)
    if not os.path.exists(summary):
        sys.exit("seed %d: no summary (exit status %d): %s" % (seed, run.returncode, run.stderr))
    with open(summary) as f:
        return seed, run.returncode, json.load(f)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("commando")
    parser.add_argument("--seeds", default="1-20")
    parser.add_argument("--attempts", type=int, default=3)
    parser.add_argument("--jobs", type=int, default=2)
    args = parser.parse_args()
    seeds = seed_range(args.seeds)
    with tempfile.TemporaryDirectory() as workdir, \
            concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        runs = sorted(pool.map(lambda s: play(args.commando, s, args.attempts, workdir), seeds))

    first = {}  # level -> first attempts over the seeds
    for _, _, report in runs:
        seen = set()
        for a in report["attempts"]:
            if a["level"] not in seen:
                seen.add(a["level"])
                first.setdefault(a["level"], []).append(a)
    print("level  played  lost  stuck  health left  game s  hits  head shots"
          "   (first attempts, seeds %s)" % args.seeds)
    for level in sorted(first):
        tries = first[level]
        lost = sum(a["result"] != "won" for a in tries)
        stuck = sum(a["result"] == "stuck" for a in tries)
        mean = lambda key: sum(a[key] for a in tries) / len(tries)
        print("%5d  %6d  %3.0f %%  %5d  %11.1f  %6.1f  %4.1f  %10.1f" %
              (level, len(tries), 100.0 * lost / len(tries), stuck, mean("healthLeft"),
               mean("gameSeconds"), mean("hits"), mean("headShots")))
    # Won: every level completed within the attempts (a stuck attempt on the way counts as one
    # of them, though it makes the run's exit status 1).
    won = [seed for seed, _, r in runs if r["totals"]["levelsCompleted"] == r["totals"]["levelsChosen"]]
    print("campaign won within %d attempts a level: %d of %d seeds" %
          (args.attempts, len(won), len(seeds)))
    for seed, status, report in runs:
        if seed not in won:
            print("  seed %d: %s" % (seed, report.get("stopped", "exit status %d" % status)))


main()
