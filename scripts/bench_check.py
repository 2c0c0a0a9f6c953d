#!/usr/bin/env python3
"""The benchmarks that carry targets, each figure printed beside its target; exits 1 when one is
over. Run by `scripts/bench.sh --check` once the benchmarks and the game are built. Timings are
medians over repetitions, so a busy machine moves them less; the machine's load is printed with
them, as figures taken under load read high."""

import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

BUILD = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "build", "release")
BENCH = os.path.join(BUILD, "bench")
GAME = os.path.join(BUILD, "app", "quintara")

REPETITIONS = 15  # of each benchmark; the figures are the medians of the repetitions' medians
HEADLESS_RUNS = 7
HEADLESS_ARGS = ["--headless", "--autoplay", "--seconds", "600", "--seed", "1"]
# Drawn by the software rasteriser at a phone's size; its peak comes in its first seconds (a
# 10-minute run's is within 2 MiB of it).
OFFSCREEN_ARGS = ["--offscreen", "--autoplay", "--size", "1080x1920", "--seconds", "60", "--seed", "1"]


def medians(binary, pattern, repetitions=None):
    """The median over repetitions of each matching benchmark's counters, by benchmark name."""
    command = [os.path.join(BENCH, binary), "--benchmark_filter=" + pattern, "--benchmark_format=json",
               "--benchmark_report_aggregates_only=true"]
    if repetitions is not None:
        command += ["--benchmark_repetitions=%d" % repetitions, "--benchmark_enable_random_interleaving=true"]
    out = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    found = {}
    for run in json.loads(out)["benchmarks"]:
        if run.get("aggregate_name") == "median":
            found[run["run_name"].split("/iterations")[0]] = run
    return found


def measured(args):
    """CPU seconds (user and system) and peak resident KiB of one run of the game, start-up and exit
    included. The game is started by /usr/bin/time, which reports its peak: a process started from
    this one would count this one's memory as its own until it replaced it."""
    with tempfile.TemporaryDirectory() as folder:
        report = os.path.join(folder, "rss")
        with open(os.devnull, "wb") as null:
            child = subprocess.Popen(["/usr/bin/time", "-o", report, "-f", "%M", GAME] + args, stdout=null,
                                     stderr=null)
            _, status, usage = os.wait4(child.pid, 0)
        if status != 0:
            sys.exit("bench check: the run %s failed (status %d)" % (" ".join(args), status))
        with open(report) as text:
            return usage.ru_utime + usage.ru_stime, int(text.read().split()[-1])


def headless():
    """Median CPU seconds and peak resident KiB of the headless runs."""
    runs = [measured(HEADLESS_ARGS) for _ in range(HEADLESS_RUNS)]
    return statistics.median(cpu for cpu, _ in runs), statistics.median(rss for _, rss in runs)


def main():
    started = time.monotonic()
    print("machine: %d cores, load %s (1, 5, 15 min)" % (os.cpu_count(),
                                                        " ".join("%.2f" % load for load in os.getloadavg())))
    path = medians("path_scaling_bench", "BM_QuietFrame/(11|641)/|BM_SwingFrame/11/|BM_LayingFrame/(11|161)/",
                   REPETITIONS)
    game = medians("game_bench", "BM_TapFrame")

    def p50(runs, name):
        return runs[name]["frame p50 us"]

    def allocations(runs, name):
        return runs[name]["allocs/frame"]

    quiet11 = p50(path, "BM_QuietFrame/11")
    cpu, rss = headless()
    _, offscreenRss = measured(OFFSCREEN_ARGS)
    rows = [
        # what, figure, unit, target, detail
        ("quiet frame, 641 / 11 live segments", p50(path, "BM_QuietFrame/641") / quiet11, "x", 1.5,
         "%.2f / %.2f us" % (p50(path, "BM_QuietFrame/641"), quiet11)),
        ("laying frame, 161 / 11 live segments", p50(path, "BM_LayingFrame/161") / p50(path, "BM_LayingFrame/11"),
         "x", 1.3, "%.2f / %.2f us" % (p50(path, "BM_LayingFrame/161"), p50(path, "BM_LayingFrame/11"))),
        ("swing / quiet frame, 11 live segments", p50(path, "BM_SwingFrame/11") / quiet11, "x", 2.0,
         "%.2f / %.2f us" % (p50(path, "BM_SwingFrame/11"), quiet11)),
        ("tap / quiet frame, menus built", p50(game, "BM_TapFrame") / quiet11, "x", 2.0,
         "%.2f / %.2f us" % (p50(game, "BM_TapFrame"), quiet11)),
        # Steady frames allocate nothing; a laying frame makes its segment's objects and nothing more.
        ("allocations per quiet frame", allocations(path, "BM_QuietFrame/11"), "", 0, ""),
        ("allocations per swing frame", allocations(path, "BM_SwingFrame/11"), "", 0, ""),
        ("allocations per tap frame", allocations(game, "BM_TapFrame"), "", 0, ""),
        ("allocations per laying frame", allocations(path, "BM_LayingFrame/11"), "", 40, "the new segment's objects"),
        ("headless 600 s bot run, CPU", cpu * 1000.0, "ms", 50, "median of %d runs" % HEADLESS_RUNS),
        ("headless 600 s bot run, peak resident", rss / 1024.0, "MiB", 23, "median of %d runs" % HEADLESS_RUNS),
        ("offscreen 60 s bot run, peak resident", offscreenRss / 1024.0, "MiB", 150, "1080 x 1920, one run"),
    ]
    over = 0
    for what, figure, unit, target, detail in rows:
        ok = figure <= target + 1e-9
        over += not ok
        print("%-40s %8.2f %-3s  target <= %-5g %-4s  %s" % (what, figure, unit, target, "ok" if ok else "OVER",
                                                            detail))
    print("bench check: %s in %.0f s" % ("every target met" if over == 0 else "%d over target" % over,
                                        time.monotonic() - started))
    return 1 if over else 0


if __name__ == "__main__":
    sys.exit(main())
