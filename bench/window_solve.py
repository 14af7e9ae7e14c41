#!/usr/bin/env python3
"""The window's long work against the console's: what a command costs in the
window (nuvek, hidden, playing an events file under xvfb-run) over what it
costs in nuvek_console, which runs the same lines.

Two models: the dense model of bench/dense_model.cpp (500 head line-sinks
and 1500 head wells, 2001 equations, written by its program
bench_dense_model), with SOLV and then GRID 199; and bench/models/
realworld.in (a river, a well field, area elements and a clay lens in two
layers), with ITER at the default accuracy.

Each program reads the model with "switch" and runs the commands; both
write the engine's lines to standard output as they come, which the script
reads with the time each line arrives. A command's time runs from the
engine's reading of its line to the main menu's banner after it: the
engine's work, and in the window the progress frames drawn meanwhile. The
console writes each line as the engine writes it. The window's console
copies a line once the next one has begun (the last line may still grow by
progress dots): the banner before the command's line comes out when the
engine reads the command, and the line before the banner after it when the
engine writes that banner. Long work draws a progress frame at most every
50 ms and at least every 100 ms: SOLV and ITER are to cost the window at
most 1.3 times what they cost the console.

Usage: bench/window_solve.py BUILD_DIR [--runs N] [--keep DIR] [--no-plot]
                             [--model dense|realworld]...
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


# The models: the file read and the commands timed, in order.
MODELS = {
    "dense": {"file": "dense.dat", "commands": ["SOLV", "GRID 199"]},
    "realworld": {"file": "realworld.in", "commands": ["ITER 0"]},
}
BANNER = "\\\\\\ Main Menu;"


def lines_with_times(command, folder, env):
    """The program's standard output, line by line, each with its time of arrival."""
    p = subprocess.Popen(command, cwd=folder, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    lines = []
    for raw in p.stdout:
        lines.append((time.perf_counter(), raw.decode(errors="replace").rstrip("\r\n").replace("\a", "")))
    if p.wait() != 0:
        raise RuntimeError("%s ended with %d" % (command[-1], p.returncode))
    return lines


def command_times(lines, commands, window):
    """Each command's time, from the engine's reading of its line to the banner after it."""
    text = [t for _, t in lines]
    at = [s for s, _ in lines]
    times, i = [], 0
    for c in commands:
        echo = text.index(c, i)
        banner = next(k for k in range(echo + 1, len(text)) if text[k].startswith(BANNER))
        if window:
            # The banner before the command came out when the command's line was
            # read; the last engine line before the banner after it (the shell's
            # own lines begin with "# "), when that banner was written.
            start = max(k for k in range(echo) if text[k].startswith(BANNER))
            end = max(k for k in range(echo, banner) if not text[k].startswith("# "))
        else:
            start, end = echo, banner
        times.append(at[end] - at[start])
        i = banner
    return times


def run_console(build, folder, model):
    with open(os.path.join(folder, "script.txt"), "w") as f:
        f.write("\n".join(["switch " + model["file"]] + model["commands"]) + "\n")
    lines = lines_with_times([os.path.join(build, "nuvek_console"), "script.txt"], folder, dict(os.environ))
    return command_times(lines, model["commands"], False)


def run_window(build, folder, model, xvfb, plot):
    with open(os.path.join(folder, "settings.json"), "w") as f:
        more = "" if plot else ', "automatically plot after grid": false'
        f.write('{"hidden": true, "testing": true, "play events file": "events.txt"%s}\n' % more)
    events = Events().type("switch " + model["file"]).idle(5)
    for line in model["commands"]:
        events.type(line).idle(5)
    events.stop().write(os.path.join(folder, "events.txt"))
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    lines = lines_with_times(xvfb + [os.path.join(build, "nuvek")], folder, env)
    return command_times(lines, model["commands"], True)


def report(name, model, console, window, statistic, label):
    print("%s, %-6s of the runs, seconds     console    window   window/console" % (name, label))
    for k, c in enumerate(model["commands"]):
        ct = statistic([run[k] for run in console])
        wt = statistic([run[k] for run in window])
        print("  %-30s %9.3f %9.3f   %8.2f" % (c, ct, wt, wt / ct if ct > 0 else float("nan")))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--keep", help="a folder to write the models and the last run's files into")
    parser.add_argument("--no-plot", action="store_true",
                        help="the window does not contour a grid (its setting \"automatically plot after grid\")")
    parser.add_argument("--model", choices=sorted(MODELS), action="append",
                        help="a model to time (every model when none is named)")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    folder = os.path.abspath(args.keep) if args.keep else tempfile.mkdtemp(prefix="nuvek_window_solve_")
    os.makedirs(folder, exist_ok=True)
    # The dense model comes from the engine's benchmark of the same model.
    subprocess.run([os.path.join(build, "bench", "bench_dense_model"), "--write=" + os.path.join(folder, "dense.dat")],
                   check=True)
    shutil.copy(os.path.join(os.path.dirname(os.path.abspath(__file__)), "models", "realworld.in"), folder)
    # The window runs in a display of its own, as the window tests do.
    xvfb = ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24"]
    names = args.model or sorted(MODELS)
    results = {name: ([], []) for name in names}
    try:
        # Interleaved, so that a change of the machine's load meets both programs.
        for _ in range(args.runs):
            for name in names:
                console, window = results[name]
                console.append(run_console(build, folder, MODELS[name]))
                window.append(run_window(build, folder, MODELS[name], xvfb, not args.no_plot))
    finally:
        if not args.keep:
            shutil.rmtree(folder, ignore_errors=True)
    print("%d runs of each program" % args.runs)
    for name in names:
        console, window = results[name]
        # On a loaded machine the shortest runs are the ones least disturbed.
        report(name, MODELS[name], console, window, min, "least")
        report(name, MODELS[name], console, window, statistics.median, "median")
    return 0


if __name__ == "__main__":
    sys.exit(main())
