#!/usr/bin/env python3
"""Kill harness: the automatic player plays on a store and is killed at random moments (in the
first run's writes, amid a victory's writes, anywhere in play); after each kill the store is
checked, and the next start must open it as it is.

Checks after every kill:
  - the store opens, passes SQLite's integrity check and holds the store table;
  - every record parses as a JSON object, coins is a whole number within 0..999,999,999;
  - it holds exactly the last committed state: every key as the game last wrote it (the game
    traces each committed write, TVQ_STORE_TRACE), except at most the one write in flight;
  - won levels, stars and maxLevel never go backwards, "first" once set stays set, and no
    start ever runs a first run again on a played store;
  - the next start moves nothing aside and says no warning about the store.

Usage: scripts/killtest.py [--exe build/release/torvanelquix] [--kills 1000] [--jobs 4] [--seed 1]
Prints one line per hundred kills and a summary; exits 1 on any failure.
"""
import argparse
import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

RECORDS = ["levelcontroller", "avances", "ruleta", "shopdata", "skillsetinfo", "generalinfo", "misiondata",
           "skillactivescene"]
MAX_COINS = 999_999_999


def fnv64(text):
    h = 1469598103934665603
    for b in text.encode("utf-8"):
        h = ((h ^ b) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return "%016x" % h


def read_trace(path):
    """The last committed value of every key, as the game traced it (None: deleted), and the keys
    of a several-value write announced but not traced as done (None: no such write)."""
    state = {}
    pending = None
    if not os.path.exists(path):
        return state, 0, pending
    n = 0
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            if not line.endswith("\n"):
                break  # cut by the kill: that write is the one in flight
            parts = line.rstrip("\n").split("\t")
            n += 1
            if parts[0] == "batch":
                pending = set(parts[1].split(",")) if len(parts) == 2 else set()
            elif parts[0] == "end":
                pending = None
            elif parts[0] == "set" and len(parts) == 4:
                state[parts[1]] = int(parts[3]) if parts[2] == "i" else parts[3]
            elif parts[0] == "del" and len(parts) == 2:
                state[parts[1]] = None
            elif parts[0] == "delall":
                state = {k: None for k in state}
    return state, n, pending


def snapshot(store, scratch):
    """Reads a copy of the store files, so the next start meets them exactly as the kill left them."""
    for suffix in ("", "-wal"):
        src = store + suffix
        dst = os.path.join(scratch, "copy.db" + suffix)
        if os.path.exists(dst):
            os.remove(dst)
        if os.path.exists(src):
            shutil.copyfile(src, dst)
    for leftover in ("-shm", "-journal"):
        if os.path.exists(os.path.join(scratch, "copy.db" + leftover)):
            os.remove(os.path.join(scratch, "copy.db" + leftover))
    path = os.path.join(scratch, "copy.db")
    if not os.path.exists(path) or os.path.getsize(path) == 0:
        return {}, None
    db = sqlite3.connect(path)
    try:
        ok = db.execute("PRAGMA integrity_check").fetchone()[0]
        if ok != "ok":
            return None, "integrity check: " + ok
        tables = [r[0] for r in db.execute("SELECT name FROM sqlite_schema WHERE type='table'")]
        if not tables:
            return {}, None
        if "kv" not in tables:
            return None, "no store table: %s" % tables
        rows = dict(db.execute("SELECT key, value FROM kv"))
    finally:
        db.close()
    return rows, None


def won_levels(lc):
    return sum(1 for w in lc.get("Ya_Lo_Pase", [])[1:] if w)


class Worker:
    def __init__(self, args, index, root, results):
        self.args = args
        self.rng = random.Random(args.seed * 1000 + index)
        self.dir = os.path.join(root, "w%d" % index)
        os.makedirs(self.dir)
        self.store = os.path.join(self.dir, "progress.db")
        self.results = results
        self.best = {}  # what must never go backwards
        self.stats = {"first run": 0, "in or after a victory": 0, "ended by itself": 0}

    def fresh(self):
        for name in os.listdir(self.dir):
            if name.startswith("progress.db"):
                os.remove(os.path.join(self.dir, name))
        self.best = {}

    def next_level(self, rows):
        """The highest level the map lets the player enter: open, and the one before it won."""
        try:
            lc = json.loads(rows.get("levelcontroller", "{}"))
            won = lc.get("Ya_Lo_Pase", [True])
            top = max(1, min(int(lc.get("maxLevel", 1)), 160))
            while top > 1 and not (top - 1 < len(won) and won[top - 1]):
                top -= 1
            return top
        except (ValueError, TypeError):
            return 1

    def check(self, before, rows, trace):
        fails = []
        last, pending = trace
        # Exactly the state before the start with this run's committed writes on top, but for
        # the one write in flight when the kill came: one value, or the keys of a several-value
        # write announced and not yet traced as done.
        expect = {k: (v if isinstance(v, int) else fnv64(v)) for k, v in before.items()}
        for key, value in last.items():
            if value is None:
                expect.pop(key, None)
            else:
                expect[key] = value
        got = {k: (v if isinstance(v, int) else fnv64(v) if isinstance(v, str) else repr(v)) for k, v in rows.items()}
        differ = sorted(k for k in set(expect) | set(got) if expect.get(k) != got.get(k))
        if (len(differ) > 1 and pending is None) or (pending is not None and not set(differ) <= pending):
            fails.append("store differs from the last committed state in %s" % differ)
        for key in RECORDS:
            if key in rows:
                try:
                    if not isinstance(json.loads(rows[key]), dict):
                        fails.append("record %s is no object" % key)
                except (ValueError, TypeError):
                    fails.append("record %s does not parse" % key)
        coins = rows.get("coins")
        if coins is not None and (not isinstance(coins, int) or not 0 <= coins <= MAX_COINS):
            fails.append("coins %r out of range" % (coins,))
        if before.get("first") == 1 and rows.get("first") != 1:
            fails.append("first went from 1 to %r" % rows.get("first"))
        if before.get("first") == 1 and "first" in last:
            fails.append("a played store ran a first run again")
        lc = {}
        if "levelcontroller" in rows:
            try:
                lc = json.loads(rows["levelcontroller"])
            except ValueError:
                pass
        for name, value in (("maxLevel", lc.get("maxLevel", 0)), ("won", won_levels(lc))):
            if value < self.best.get(name, 0):
                fails.append("%s went back from %d to %d" % (name, self.best[name], value))
        stars = lc.get("starts", [])
        for i, s in enumerate(self.best.get("stars", [])):
            if i < len(stars) and stars[i] < s:
                fails.append("stars of level %d went back from %d to %d" % (i, s, stars[i]))
                break
        self.best["maxLevel"] = max(self.best.get("maxLevel", 0), lc.get("maxLevel", 0))
        self.best["won"] = max(self.best.get("won", 0), won_levels(lc))
        if stars:
            old = self.best.get("stars", [0] * len(stars))
            self.best["stars"] = [max(a, b) for a, b in zip(old, stars)]
        return fails

    def one(self, n):
        rows, err = snapshot(self.store, self.dir)
        if err:
            return ["before start: " + err]
        if self.next_level(rows) >= 160 or self.rng.random() < 0.04:
            self.fresh()
            rows = {}
        before = rows
        level = self.next_level(rows)
        trace_path = os.path.join(self.dir, "trace.txt")
        if os.path.exists(trace_path):
            os.remove(trace_path)
        env = dict(os.environ, TVQ_STORE_TRACE=trace_path, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="offscreen")
        errlog = os.path.join(self.dir, "stderr.txt")
        cmd = [self.args.exe, "--headless", "--autoplay", "%d-160" % level, "--skill", "1",
               "--seed", str(self.rng.randrange(1, 10**6)), "--save", self.store]
        with open(errlog, "wb") as err_out:
            proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=err_out, env=env)
        how = self.rng.random()
        if how < 0.25:
            # Start-up: a fresh store's first-run writes come here.
            time.sleep(self.rng.uniform(0.0, 1.2))
        else:
            # After the k-th committed write, a moment later: inside a burst of writes such as a
            # victory's, or just after one.
            k = self.rng.randint(1, 40) if how < 0.8 else self.rng.randint(40, 120)
            delay = self.rng.choice([0.0, 0.0, 0.0005, 0.002, 0.01])
            deadline = time.time() + 60
            while time.time() < deadline and proc.poll() is None:
                count = read_trace(trace_path)[1]
                if count >= k:
                    break
                time.sleep(0.0005)
            time.sleep(delay)
        ended_itself = proc.poll() is not None
        if not ended_itself:
            proc.send_signal(signal.SIGKILL)
        proc.wait()
        with open(errlog, encoding="utf-8", errors="replace") as f:
            stderr = f.read()
        fails = []
        # The one line a kill may rightly cause: the first run's set-up cut between its writes.
        allowed = "first" not in before and "kept every key, set first to 1"
        said = [l for l in stderr.splitlines() if ("warning" in l or "error" in l) and not (allowed and allowed in l)]
        if said:
            fails.append("the start said: " + said[0])
        if any(".corrupt-" in name for name in os.listdir(self.dir)):
            fails.append("a store file was moved aside")
        if ended_itself and os.environ.get("KILLTEST_DEBUG"):
            print("ended by itself: code %d, level %d, how %.2f: %s" % (proc.returncode, level, how, stderr.strip()[-200:]))
        if ended_itself and proc.returncode not in (0,):
            fails.append("the game ended with code %d: %s" % (proc.returncode, stderr.strip()[-300:]))
        rows, err = snapshot(self.store, self.dir)
        if err:
            return fails + [err]
        last, _, pending = read_trace(trace_path)
        self.stats["first run"] += "first" not in before
        self.stats["in or after a victory"] += "misiondata" in last
        self.stats["ended by itself"] += ended_itself
        fails += self.check(before, rows, (last, pending))
        return [("kill %d (level %d, %s): " % (n, level, "start-up" if how < 0.25 else "after writes")) + f
                for f in fails]

    def run(self, count):
        for i in range(count):
            fails = self.one(i)
            self.results.append(fails)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--exe", default="build/release/torvanelquix")
    ap.add_argument("--kills", type=int, default=1000)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--keep", action="store_true", help="keep the stores of the run")
    args = ap.parse_args()
    root = tempfile.mkdtemp(prefix="tvq-killtest-")
    results = []
    workers = [Worker(args, i, root, results) for i in range(args.jobs)]
    share = [args.kills // args.jobs + (1 if i < args.kills % args.jobs else 0) for i in range(args.jobs)]
    threads = [threading.Thread(target=w.run, args=(n,)) for w, n in zip(workers, share)]
    start = time.time()
    for t in threads:
        t.start()
    shown = 0
    while any(t.is_alive() for t in threads):
        time.sleep(1)
        while len(results) >= shown + 100:
            shown += 100
            bad = sum(1 for r in results[:shown] if r)
            print("killtest: %d kills, %d failures, %.0f s" % (shown, bad, time.time() - start), flush=True)
    for t in threads:
        t.join()
    failures = [f for r in results for f in r]
    for f in failures[:20]:
        print("killtest: FAIL " + f)
    print("killtest: %d kills, %d failed, %.0f s" % (len(results), sum(1 for r in results if r), time.time() - start))
    totals = {k: sum(w.stats[k] for w in workers) for k in workers[0].stats}
    print("killtest: kills " + ", ".join("%s %d" % (k, v) for k, v in totals.items()))
    if not args.keep:
        shutil.rmtree(root, ignore_errors=True)
    else:
        print("killtest: stores kept in " + root)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
