#!/usr/bin/env python3
"""The window's SOLV and GRID 199 against the console's, on a dense model.

The model is bench/dense_model.cpp's (500 head line-sinks and 1500 head
wells, 2001 equations), written by its program (bench_dense_model).

Each program reads the model with "switch dense.dat" and then runs one of
three endings: no command, SOLV, or SOLV and GRID 199. The window
(nuvek, hidden, playing an events file under xvfb-run) and the console
(nuvek_console) run the same lines. The time of a command is the difference
of the run times (the least, and the median) of the endings with and
without it, so the start, the reading of the model and the exit cancel out;
in the window it spans the typed line to the frames drawn after the
command, as a user sees it: after GRID the window contours the grid as
well, unless --no-plot.

Usage: bench/window_solve.py BUILD_DIR [--runs N] [--keep DIR] [--no-plot]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

# The events file of a playback, in the recorder's format (as the window
# tests write it): typed text in one frame, Enter pressed and released.
SDL_KEYDOWN, SDL_KEYUP = 768, 769
RETURN = (13, 40)
BACKSPACE = (8, 42)
LSHIFT = (1073742049, 225)


class Events:
    def __init__(self):
        self.lines = ["# File containing imgui.ini file and recorded SDL events for playback", "#",
                      "# No imgui.ini file loaded, using default window placement -- imgui.ini size:", "0", "#",
                      "# Recorded SDL events:", "# Format: frame_number event_data #comment",
                      "0 1024 0 2 0 0 100 100 0 0 #motion (released)"]
        self.frame = 1
        self.idle(10)

    def idle(self, frames):
        for _ in range(frames):
            self.lines.append("%d #no event" % self.frame)
            self.frame += 1
        return self

    def key(self, kind, sym_code):
        sym, code = sym_code
        down = 1 if kind == SDL_KEYDOWN else 0
        self.lines.append("%d %d 0 1 %d 0 0 0 %d %d 0 #key" % (self.frame, kind, down, code, sym))
        self.frame += 1
        return self

    def type(self, text):
        self.lines.append('%d 771 0 1 "%s" #text' % (self.frame, text))
        self.frame += 1
        self.key(SDL_KEYDOWN, RETURN).key(SDL_KEYUP, RETURN)
        return self.idle(4)

    def stop(self):
        self.key(SDL_KEYDOWN, LSHIFT).key(SDL_KEYDOWN, BACKSPACE).key(SDL_KEYUP, BACKSPACE).key(SDL_KEYUP, LSHIFT)
        return self.idle(4)

    def write(self, path):
        with open(path, "w") as f:
            f.write("\n".join(self.lines) + "\n")


# Every ending types two lines, so that the playbacks have as many frames;
# TIME (which only shows the model time) stands in for a command left out.
ENDINGS = {"read": ["TIME", "TIME"], "solve": ["SOLV", "TIME"], "grid": ["SOLV", "GRID 199"]}


def run_console(build, folder, ending):
    with open(os.path.join(folder, "script.txt"), "w") as f:
        f.write("\n".join(["switch dense.dat"] + ENDINGS[ending]) + "\n")
    start = time.perf_counter()
    subprocess.run([os.path.join(build, "nuvek_console"), "script.txt"], cwd=folder, check=True,
                   stdout=subprocess.DEVNULL)
    return time.perf_counter() - start


def run_window(build, folder, ending, xvfb, plot):
    with open(os.path.join(folder, "settings.json"), "w") as f:
        more = "" if plot else ', "automatically plot after grid": false'
        f.write('{"hidden": true, "testing": true, "play events file": "events.txt"%s}\n' % more)
    events = Events().type("switch dense.dat").idle(5)
    for line in ENDINGS[ending]:
        events.type(line).idle(5)
    events.stop().write(os.path.join(folder, "events.txt"))
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    start = time.perf_counter()
    subprocess.run(xvfb + [os.path.join(build, "nuvek")], cwd=folder, check=True, env=env,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start


def timings(runner, runs):
    times = {name: [] for name in ENDINGS}
    # Interleaved, so that a change of the machine's load meets every ending.
    for _ in range(runs):
        for name in ENDINGS:
            times[name].append(runner(name))
    return times


def report(console, window, statistic, name):
    c = {k: statistic(v) for k, v in console.items()}
    w = {k: statistic(v) for k, v in window.items()}
    print("%-6s of the runs, seconds        console    window   window/console" % name)
    rows = (("start, read, exit", c["read"], w["read"]), ("SOLV", c["solve"] - c["read"], w["solve"] - w["read"]),
            ("GRID 199", c["grid"] - c["solve"], w["grid"] - w["solve"]))
    for label, ct, wt in rows:
        ratio = wt / ct if ct > 0 else float("nan")
        print("  %-30s %9.3f %9.3f   %8.2f" % (label, ct, wt, ratio))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--keep", help="a folder to write the model and the last run's files into")
    parser.add_argument("--no-plot", action="store_true",
                        help="the window does not contour the grid (its setting \"automatically plot after grid\")")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    folder = os.path.abspath(args.keep) if args.keep else tempfile.mkdtemp(prefix="nuvek_window_solve_")
    os.makedirs(folder, exist_ok=True)
    # The model file comes from the engine's benchmark of the same model.
    subprocess.run([os.path.join(build, "bench", "bench_dense_model"), "--write=" + os.path.join(folder, "dense.dat")],
                   check=True)
    # The window runs in a display of its own, as the window tests do.
    xvfb = ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24"]
    try:
        console = timings(lambda e: run_console(build, folder, e), args.runs)
        window = timings(lambda e: run_window(build, folder, e, xvfb, not args.no_plot), args.runs)
    finally:
        if not args.keep:
            shutil.rmtree(folder, ignore_errors=True)
    print("%d runs of each ending" % args.runs)
    # On a loaded machine the shortest runs are the ones least disturbed.
    report(console, window, min, "least")
    report(console, window, statistics.median, "median")
    return 0


if __name__ == "__main__":
    sys.exit(main())
