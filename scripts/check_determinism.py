#!/usr/bin/env python3
"""One seed, one game, in every process: plays the same seeded autoplay run in several processes
that differ in what must not matter (address layout with ASLR on and off, MALLOC_PERTURB_, the size
of the environment, 1 or several navigation bake threads, a cold or a warm navigation cache), at
the same time, and requires byte-identical traces, replay files (input, arrivals and a state
digest every second) and summaries (apart from their real-seconds fields, the one wall-clock
value they hold).

Usage: check_determinism.py COMMANDO WORKDIR SEED[:LEVELS] ...
e.g.   check_determinism.py build/release/app/commando /tmp/det 3 11:0-3
Prints one line per seed and a total of seeds x runs compared; exit 1 when any run differs."""
import json
import os
import platform
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

# name, cache (its own cold folder, or the warm one another variant filled), bake threads,
# MALLOC_PERTURB_, environment (as is, padded, bare), ASLR off
VARIANTS = [
    ("cold-cache", "a", None, None, "as-is", False),
    ("cold-1-thread-perturbed-big-env", "b", "1", "85", "padded", False),
    ("warm-1-thread-perturbed", "a", "1", "165", "as-is", False),
    ("warm-8-threads-bare-env-no-aslr", "b", "8", None, "bare", True),
]


def environment(work, cache, threads, perturb, kind):
    if kind == "bare":
        env = {k: os.environ[k] for k in ("PATH", "HOME", "COMMANDO_SOURCE_DIR") if k in os.environ}
    else:
        env = dict(os.environ)
    if kind == "padded":
        env["COMMANDO_PADDING"] = "x" * 65536
    env["COMMANDO_NAV_CACHE"] = os.path.join(work, "nav-" + cache)
    env.pop("COMMANDO_BAKE_THREADS", None)
    env.pop("MALLOC_PERTURB_", None)
    if threads:
        env["COMMANDO_BAKE_THREADS"] = threads
    if perturb:
        env["MALLOC_PERTURB_"] = perturb
    return env


def play(binary, work, seed, levels, variant):
    name, cache, threads, perturb, kind, no_aslr = variant
    out = os.path.join(work, name)
    os.makedirs(out, exist_ok=True)
    cmd = [binary, "--headless", "--autoplay", "--quiet", "--fresh-prefs", "--seed", seed,
           "--prefs", os.path.join(out, "prefs.db"), "--trace", os.path.join(out, "trace.jsonl"),
           "--summary", os.path.join(out, "summary.json"),
           "--record", os.path.join(out, "run.replay")]
    if levels:
        cmd += ["--levels", levels]
    if no_aslr and shutil.which("setarch"):
        cmd = ["setarch", platform.machine(), "-R"] + cmd
    r = subprocess.run(cmd, capture_output=True, text=True, cwd=out, timeout=1800,
                       env=environment(work, cache, threads, perturb, kind))
    return name, r.returncode, r.stderr


def outcome(out):
    """What must be the same, read from a run's folder."""
    with open(os.path.join(out, "summary.json")) as f:
        summary = json.load(f)
    for a in summary["attempts"] + [summary["totals"]]:
        a.pop("realSeconds", None)
    parts = [json.dumps(summary, sort_keys=True).encode()]
    for name in ("trace.jsonl", "run.replay"):
        with open(os.path.join(out, name), "rb") as f:
            parts.append(f.read())
    return parts


def main():
    binary, work, runs = os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3:]
    shutil.rmtree(work, ignore_errors=True)
    compared = 0
    bad = 0
    for run in runs:
        seed, _, levels = run.partition(":")
        seed_work = os.path.join(work, "seed-" + run.replace(":", "-levels-"))
        # The cold runs bake the caches the warm ones then read; within each pair they run at once.
        results = []
        for batch in (VARIANTS[:2], VARIANTS[2:]):
            with ThreadPoolExecutor(len(batch)) as pool:
                results += list(pool.map(lambda v: play(binary, seed_work, seed, levels, v), batch))
        statuses = {name: rc for name, rc, _ in results}
        if any(rc not in (0, 1) for rc in statuses.values()):
            for name, rc, err in results:
                print("seed %s: %s exit %d\n%s" % (run, name, rc, err[-2000:]))
            bad += 1
            continue
        first = outcome(os.path.join(seed_work, VARIANTS[0][0]))
        differ = []
        for v in VARIANTS[1:]:
            other = outcome(os.path.join(seed_work, v[0]))
            what = [n for n, a, b in zip(("summary", "trace", "replay"), first, other) if a != b]
            if statuses[v[0]] != statuses[VARIANTS[0][0]]:
                what.append("exit status")
            if what:
                differ.append("%s (%s)" % (v[0], ", ".join(what)))
        compared += len(VARIANTS)
        print("seed %s: %d runs, %s" % (run, len(VARIANTS),
                                        "identical" if not differ else "differ: " + "; ".join(differ)))
        bad += 1 if differ else 0
    print("determinism: %d seeds x %d runs, %d seeds differ" % (len(runs), len(VARIANTS), bad))
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
