#!/usr/bin/env python3
"""Plays the game with the automatic player for several seeds and skills at once and sums up the
difficulty curve: per run, per season, per place in a season, and around each season's peaks.

    python3 scripts/balance.py                      # levels 1-160, skills 1, 0.5, 0.2, seeds 1-5
    python3 scripts/balance.py --levels 1-40 --skills 0.5 --seeds 1 2 3
    python3 scripts/balance.py --reuse DIR          # sum up the reports already in DIR

Each run starts from a fresh save; reports (and plots) are kept in --out (a temporary folder by
default). Standard library only.
"""

import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SEASON = 20


def run_one(exe, out, levels, skill, seed):
    base = os.path.join(out, "skill%s-seed%d" % (skill, seed))
    for suffix in (".db", ".db-wal", ".db-shm"):
        if os.path.exists(base + suffix):
            os.remove(base + suffix)
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    cmd = [exe, "--headless", "--autoplay", levels, "--skill", str(skill), "--seed", str(seed),
           "--save", base + ".db", "--report", base + ".json", "--plot", base + ".png"]
    done = subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        raise RuntimeError("%s: exit %d: %s" % (" ".join(cmd), done.returncode, done.stderr.strip()))
    return base + ".json"


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def mean(xs):
    return sum(xs) / len(xs) if xs else 0.0


def ratio(levels):
    par = sum(l["par"] for l in levels)
    return sum(l["shots"] for l in levels) / par if par else 0.0


KINDS = ("equipment", "skills", "roulette", "revives")


def spent_of(l, kind, revive_price):
    # Reports from before the spending was split count revives by the price list.
    by = l.get("spent_by_kind")
    if by is not None:
        return by.get(kind, 0)
    return l["revives"] * revive_price.get(l["level"], 0) if kind == "revives" else 0


def life_lost(l):
    if "mini_game" in l.get("met", []):
        return 0
    full = l.get("hero", {}).get("life") or 100
    return max(0, full - l["life_left"])


def summary(skill, reports, revive_price):
    print("\n== skill %s ==" % skill)
    for seed, r in reports:
        L = r["levels"]
        seasons = []
        for s in range(8):
            S = [l for l in L if (l["level"] - 1) // SEASON == s]
            if S:
                seasons.append("S%d %d/%d/%.2f" % (s + 1, sum(l["stars"] for l in S), sum(l["deaths"] for l in S), ratio(S)))
        spent = {k: sum(spent_of(l, k, revive_price) for l in L) for k in KINDS}
        print("seed %d: won %d/%d%s, shots %d for par %d, stars %d, deaths %d (revived %d), most attempts %d, "
              "coins earned %d (+%d from missions), spent %d: %s; %.0f game s" % (
                  seed, sum(l["result"] == "won" for l in L), len(L), " (" + r["stopped"] + ")" if r["stopped"] else "",
                  sum(l["shots"] for l in L), sum(l["par"] for l in L), sum(l["stars"] for l in L),
                  sum(l["deaths"] for l in L), sum(l["revives"] for l in L), max([l["attempts"] for l in L] + [0]),
                  sum(l["coins_earned"] for l in L), sum(l.get("claim_coins", 0) for l in L), sum(spent.values()),
                  ", ".join("%s %d" % (k, v) for k, v in spent.items()), sum(l["duration"] for l in L)))
        print("   per season, stars/deaths/shots:par: " + ", ".join(seasons))
        heroes = []
        for s in range(8):
            S = [l for l in L if (l["level"] - 1) // SEASON == s and "hero" in l]
            if S:
                h = S[-1]["hero"]
                heroes.append("S%d %d/%d/%d %d" % (s + 1, h["life"], h["magic"], h["evasion"], S[-1].get("purse", 0)))
        if heroes:
            print("   hero at each season's end, life/magic/evasion purse: " + ", ".join(heroes))
        owned = [b for l in L for b in l.get("bought", []) if b.split()[0] in ("hat", "suit", "weapon")]
        last = max([l["level"] for l in L if any(b.split()[0] in ("hat", "suit", "weapon") for b in l.get("bought", []))] + [0])
        o = L[-1].get("owned", {})
        print("   equipment bought %d (the last before level %d), owned at the end %s of 45 (+%s of 6 skills), upgrades %s, spins %d" % (
            len(owned), last, o.get("equipment", "?"), o.get("skills", "?"), ", ".join("%s %d" % (u, sum(b == u for l in L for b in l.get("bought", [])))
                                        for u in ("life", "magic", "evasion")),
            sum(b == "spin" for l in L for b in l.get("bought", []))))
        claims = [l["level"] for l in L for _ in l.get("claimed", [])]
        gaps = [b - a for a, b in zip([0] + claims, claims)]
        print("   missions claimed %d (coins %d), the longest run of levels without a claim %d" % (
            len(claims), sum(l.get("claim_coins", 0) for l in L), max(gaps + [len(L) - (claims[-1] if claims else 0)])))
    by_level = {}
    for _, r in reports:
        for l in r["levels"]:
            by_level.setdefault(l["level"], []).append(l)
    print("place in season: shots:par, deaths, stars, life lost (mean over seasons and seeds)")
    for p in range(SEASON):
        L = [l for n in range(p + 1, 161, SEASON) for l in by_level.get(n, [])]
        if L:
            print("  %2d  %.2f  %.2f  %.2f  %3.0f" % (p + 1, ratio(L), mean([l["deaths"] for l in L]),
                                                    mean([l["stars"] for l in L]), mean([life_lost(l) for l in L])))
    print("around the peaks, shots:par / deaths / life lost: levels 9, 10, 11 | 19, 20, 21 of each season")
    for s in range(8):
        cells = []
        for n in (s * SEASON + d for d in (9, 10, 11, 19, 20, 21)):
            L = by_level.get(n, [])
            cells.append("%.2f %.1f %3.0f" % (ratio(L), mean([l["deaths"] for l in L]), mean([life_lost(l) for l in L]))
                         if L else "      -     ")
        print("  S%d  %s" % (s + 1, " | ".join(cells)))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--exe", default=os.path.join(ROOT, "build", "release", "torvanelquix"))
    ap.add_argument("--levels", default="1-160")
    ap.add_argument("--skills", nargs="+", default=["1", "0.5", "0.2"])
    ap.add_argument("--seeds", nargs="+", type=int, default=[1, 2, 3, 4, 5])
    ap.add_argument("--out", help="folder for the saves, reports and plots")
    ap.add_argument("--reuse", metavar="DIR", help="sum up the reports already in DIR; play nothing")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    a = ap.parse_args()

    out = a.reuse or a.out or tempfile.mkdtemp(prefix="tvq-balance-")
    os.makedirs(out, exist_ok=True)
    if not a.reuse:
        if not os.access(a.exe, os.X_OK):
            sys.exit("no game at %s: build it first (cmake --build --preset release)" % a.exe)
        jobs = [(skill, seed) for skill in a.skills for seed in a.seeds]
        with concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs) as pool:
            futures = [pool.submit(run_one, a.exe, out, a.levels, skill, seed) for skill, seed in jobs]
            for f in futures:
                f.result()
        print("reports and plots in %s" % out)

    levels = load(os.path.join(ROOT, "data", "levels.json"))
    revive_price = {e["level"]: e["GameController"]["Cost_Revive"] for e in levels}
    for skill in a.skills:
        reports = []
        for seed in a.seeds:
            path = os.path.join(out, "skill%s-seed%d.json" % (skill, seed))
            if os.path.exists(path):
                reports.append((seed, load(path)))
        if reports:
            summary(skill, reports, revive_price)


if __name__ == "__main__":
    main()
