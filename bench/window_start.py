#!/usr/bin/env python3
"""Cold start to the title's first shown frame in a real window, under Xvfb.

Each run starts the game on a fresh store in a window of a virtual X display and reads the
wall-clock time the game writes (TVQ_TITLE_STAMP) on the first frame the title shows with its
buttons, once GL has finished drawing it; the start is taken just before the process is
launched. Prints every run, best and median.

    bench/window_start.py [--exe build/release/torvanelquix] [--runs 15]

Given --exe more than once, the builds take their runs in turns on the same display (a fair
comparison on a shared machine, whose load drifts), and each gets its own line.

Needs Xvfb (Debian: apt-get install xvfb). No sound device is opened (SDL's dummy driver).

A desktop or a phone has a session bus; a bare Xvfb has none, and SDL's libdbus then tries to
autolaunch one (it forks, and runs dbus-launch where it is installed) inside the timed start.
--session-bus starts one dbus-daemon for the whole run, as a desktop session would have, and
gives its address to every run. Measured here on the same build: 15 runs each, load average 7,
no bus best 249.5 ms, median 275.8 ms, --session-bus best 247.0 ms, median 282.2 ms; 20 runs
each taken in turns, load average 3, no bus best 277 ms, median 315 ms, a bus best 257 ms, median
304 ms. Where dbus-launch is not installed the autolaunch fails at once: its share is 0-20 ms,
within the noise of a shared machine.
"""
import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time


def free_display():
    for n in range(90, 140):
        if not os.path.exists(f"/tmp/.X{n}-lock") and not os.path.exists(f"/tmp/.X11-unix/X{n}"):
            return n
    sys.exit("window_start: no free X display number")


def start_xvfb(size):
    n = free_display()
    xvfb = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", size, "-nolisten", "tcp", "-noreset"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + 10
    while not os.path.exists(f"/tmp/.X11-unix/X{n}"):
        if xvfb.poll() is not None or time.monotonic() > deadline:
            sys.exit("window_start: Xvfb did not start")
        time.sleep(0.05)
    return xvfb, f":{n}"


def start_session_bus():
    if not shutil.which("dbus-daemon"):
        sys.exit("window_start: dbus-daemon is missing (apt-get install dbus)")
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    address = bus.stdout.readline().strip()
    if not address:
        sys.exit("window_start: dbus-daemon gave no address")
    return bus, address


def one_run(exe, display, timeout, bus_address=None):
    work = tempfile.mkdtemp(prefix="tvq-window-start-")
    stamp = os.path.join(work, "stamp")
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", TVQ_TITLE_STAMP=stamp)
    env.pop("SDL_VIDEODRIVER", None)
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    if bus_address:
        env["DBUS_SESSION_BUS_ADDRESS"] = bus_address
    t0 = time.time_ns()
    err = open(os.path.join(work, "stderr"), "w+")
    game = subprocess.Popen([exe, "--save", os.path.join(work, "progress.db")], env=env,
                            stdout=subprocess.DEVNULL, stderr=err)
    ms = None
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline and game.poll() is None:
        try:
            with open(stamp) as f:
                text = f.read()
            if text.endswith("\n"):
                ms = (int(text) - t0) / 1e6
                break
        except (OSError, ValueError):
            pass
        time.sleep(0.002)
    if game.poll() is not None and ms is None:
        print(f"window_start: the game ended with {game.returncode}: {open(err.name).read()[-400:]}", file=sys.stderr)
    if game.poll() is None:
        game.send_signal(signal.SIGTERM)
        try:
            game.wait(timeout=10)
        except subprocess.TimeoutExpired:
            game.kill()
            game.wait()
    err.close()
    shutil.rmtree(work, ignore_errors=True)
    return ms


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--exe", action="append", help="the game (default build/release/torvanelquix); again to compare")
    ap.add_argument("--runs", type=int, default=15)
    ap.add_argument("--size", default="1920x1080x24", help="the virtual screen, WxHxDEPTH")
    ap.add_argument("--timeout", type=float, default=20.0)
    ap.add_argument("--session-bus", action="store_true", help="run the games on a session bus of their own")
    args = ap.parse_args()
    if not shutil.which("Xvfb"):
        sys.exit("window_start: Xvfb is missing (apt-get install xvfb)")
    exes = [os.path.abspath(e) for e in (args.exe or ["build/release/torvanelquix"])]
    xvfb, display = start_xvfb(args.size)
    bus, bus_address = start_session_bus() if args.session_bus else (None, None)
    times = {e: [] for e in exes}
    failed = {e: 0 for e in exes}
    try:
        while any(len(times[e]) < args.runs for e in exes):
            for exe in exes:
                if len(times[exe]) >= args.runs:
                    continue
                ms = one_run(exe, display, args.timeout, bus_address)
                if ms is None:
                    # A loaded machine now and then starves a run; a third failure stops.
                    failed[exe] += 1
                    print(f"window_start: {exe}: run {len(times[exe]) + 1}: the title never showed", file=sys.stderr)
                    if failed[exe] > 2:
                        sys.exit(1)
                    continue
                times[exe].append(ms)
                who = f" {exe}" if len(exes) > 1 else ""
                print(f"run {len(times[exe]):2d}:{who} {ms:7.1f} ms", flush=True)
    finally:
        if bus:
            bus.terminate()
            bus.wait()
        xvfb.terminate()
        xvfb.wait()
    with open("/proc/loadavg") as f:
        load = f.read().split()[0]
    for exe in exes:
        t = times[exe]
        who = f" ({exe})" if len(exes) > 1 else ""
        print(f"window start to title{' (session bus)' if bus else ''}{who}: best {min(t):.1f} ms, "
              f"median {statistics.median(t):.1f} ms over {len(t)} runs, {failed[exe]} failed (load average {load})")


if __name__ == "__main__":
    main()
