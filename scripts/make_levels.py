#!/usr/bin/env python3
"""Writes data/levels.json: every per-level value of the game, one entry per level 0..160.

Run from anywhere: python3 scripts/make_levels.py  (standard library only, deterministic).

The curve: eight seasons of twenty levels. Within a season difficulty climbs from its first
level to its boss at level 20, with the mini-boss's level 10 as a peak on the way and level 11
easing back; the next season starts a little below where the last one ended, so a new season
feels like a breather before it climbs higher. Level 1 teaches: four soldiers, two at a time,
slow throws and a generous par.

Tuned with the automatic player (see README; python3 scripts/balance.py, skills 1, 0.5, 0.2 and
seeds 1-5, spot checks of 6-10). Soldiers, waves and boss stones are sized for a bare hero (100
life, 50..100 damage) and grown with the gear and stat upgrades an average player buys by each
level (hero_magic, hero_life, hero_evasion below), so the gear keeps pace instead of outgrowing
them. A strong player (--skill 1) wins everything with a death or so a run and three stars
nearly everywhere (a late boss may cost one). An average one (0.5) wins every level at the first
attempt on its own revive coins; its deaths climb from none in the first season to several in
each of the last two, most on the mini-boss and boss levels, where it drops to two stars (on
nearly every boss). A new player (0.2) wins the first season without a revive, pays many
revives from the fifth season on, and gets through on its savings.
"""

import json
import math
import os

LEVELS = 160
SEASON = 20
SEASONS = LEVELS // SEASON

# Held off until the boss/mini-boss/gifts/bonus/waves behaviour lands (enemy shields too): a mark
# whose behaviour is missing would leave its level unplayable. Their planned levels and every
# value they use are already filled in below, so landing one is a matter of setting it True here.
LANDED = {
    "boss": True,
    "mini_boss": True,
    "skill_gift": True,
    "bonus": True,
    "waves": True,
    "enemy_shields": True,
}

# Difficulty gained per season; a season climbs by 1.0 over its twenty levels, so each new
# season opens 0.15 below the boss level that closed the one before.
SEASON_STEP = 0.85
D_MAX = (SEASONS - 1) * SEASON_STEP + 1.0


# The share of the usual par a boss level allows.
PEAK_PAR = 0.62


def season_of(n):
    """Season 1..8 of level n (level 0 counts as season 1)."""
    return max(0, n - 1) // SEASON + 1


def place_in_season(n):
    """0 for the first level of a season, 19 for its boss level."""
    return max(0, n - 1) % SEASON


def hardness(n):
    """0 at level 1, 1 at level 160, with the seasonal saw-tooth."""
    d = (season_of(n) - 1) * SEASON_STEP + place_in_season(n) / (SEASON - 1)
    return min(d, D_MAX) / D_MAX


def peak(n):
    """How much a level stands out of its season: the tenth and twentieth levels are the
    season's peaks. Their soldiers carry the peak until the mini-boss and the boss land,
    which then are the peak themselves."""
    if is_mini_boss_level(n) and not LANDED["mini_boss"]:
        return 1.0
    if is_boss_level(n) and not LANDED["boss"]:
        return 1.5
    return 0.0


def progress(n):
    """0 at level 1, 1 at level 160, steady: coins follow this, not the saw-tooth."""
    return (max(1, n) - 1) / (LEVELS - 1)


def is_boss_level(n):
    return n >= 1 and n % SEASON == 0


def is_mini_boss_level(n):
    return n >= 1 and n % SEASON == SEASON // 2


def round_to(x, step):
    return int(math.floor(x / step + 0.5)) * step


def whole(x):
    return int(math.floor(x + 0.5))


def hero_magic(n):
    """The top damage of a shot an average player's hero has on level n: 100 bare, about 320 with
    the gear and the magic upgrades the coins of 160 levels buy (read off the automatic player's
    reports). Enemy life is sized for a bare hero and grown with this, so the gear keeps pace
    instead of outgrowing them."""
    return 100.0 + 220.0 * progress(n) ** 0.9


def hero_life(n):
    """The hero's full life on level n, the same way: 100 bare, about 330 late."""
    return 100.0 + 230.0 * progress(n) ** 0.85


def hero_evasion(n):
    """The evasion the skill gifts and chests give along the way (about 90 by the end): a throw
    carries it on top, so the gifts soften throws without making them harmless."""
    return 90.0 * progress(n)


def mini_boss_life(s):
    """The mini-boss of season s: a fight of about a minute for an average player early on, two
    late, a peak below the boss's. The first one is a new player's first peak: a little less."""
    return 250.0 if s == 1 else 500.0 * (1 + 0.6 * (s - 1))


def weak_points(n):
    """The boss's weak points, in threes: three more every second season up to nine (3, 3, 6, 6,
    9, 9, 9, 9); the last bosses' stones and volleys already hit harder, more points would leave a
    new player no revives."""
    return (3, 3, 6, 6, 9, 9, 9, 9)[season_of(n) - 1] if is_boss_level(n) else 0


def planned_waves(n):
    # Birds, spiders and tanks join once the first lessons are over.
    return n >= 6


def planned_gift(n):
    # A stat gift on the fifth and fifteenth level of every season.
    return place_in_season(n) in (4, 14)


def planned_bonus(n):
    # One coin-catching mini game per season, away from gifts and bosses.
    return n >= 1 and place_in_season(n) == 11


def planned_shields(n):
    # Enemy shields from the second season on.
    return n > SEASON


# Levels after which the rating panel may be offered (until the player has rated).
RATE_LEVELS = {4, 9, 16, 24, 33, 45, 60, 80, 105, 135}


def level_entry(n):
    t = hardness(n)
    p = progress(n)
    boss = is_boss_level(n)
    mini = is_mini_boss_level(n)
    s = season_of(n)

    k = peak(n)
    place = place_in_season(n) / (SEASON - 1)

    # Foot soldiers.
    # Kills climb in whole steps: each season opens 3 above the last one's opening and climbs by
    # 4 (season 1) to 6 (season 8), so every opening needs at least one kill fewer than the boss
    # level before it. A peak adds two or three more.
    kills = 4 + 3 * (s - 1) + whole(place_in_season(n) * (4 + 2 * (s - 1) / (SEASONS - 1)) / (SEASON - 1))
    kills += whole(2 * k)
    # Tuned for a hero of 100 life and 50..99 damage (no equipment or skills yet): a late soldier
    # takes one or two head shots, and its throw takes a quarter to a half of the hero's life
    # (a head hit doubles it). A peak's soldiers are a little tougher, hit harder, come more at
    # once, sooner, and throw sooner; late peaks add less to the throw, which already hurts most.
    # Soldiers and waves grow with most of the hero's gear, not all of it: gear still pays off.
    grow_hit = 1 + 0.85 * (hero_magic(n) / 100.0 - 1)
    grow_hurt = 1 + 0.6 * (hero_life(n) / 100.0 - 1)
    # A boss's stones come in volleys: they grow less.
    grow_stones = 1 + 0.1 * (hero_life(n) / 100.0 - 1)
    bare_life = (60 + 160 * t ** 1.15) * (1 + 0.06 * k)
    enemy_life = whole(bare_life * grow_hit)  # shown over "/500"
    enemy_magic = whole((16 + 36 * t) * (1 + 0.45 * k * (1 - 0.6 * t)) * grow_hurt + 0.5 * hero_evasion(n))
    if mini and s == 1:
        enemy_magic = whole(0.6 * enemy_magic)  # the first mini-boss: a new player's first peak
    alive = min(6, max(2, whole(2 + 3 * t ** 0.7)) + whole(0.8 * k), kills)
    pace = round(6.0 - 3.2 * t ** 0.8 - 0.5 * k, 2)
    attack_min = max(2, whole(7 - 3.6 * t) - whole(0.8 * k))
    attack_max = attack_min + max(2, whole(5 - 2.5 * t))
    if boss and s == 1:
        # The first boss's soldiers throw later: a new player meets the boss with most of its life.
        attack_min += 2
        attack_max += 2

    # Waves of birds, spiders and tanks: two to four a level (a long late level sees them all), the
    # first within a few seconds; birds come two at a time early, up to three late.
    waves = 2 + whole(2 * t)
    # Their pace holds through the game: late soldiers already press harder.
    birds_bound = 3 + whole(1.5 * t)
    wave_pace = round(7.0 - 1.0 * t, 1)
    tank_speed = round(170 + 130 * t, 1)  # from the right edge to the tower in 10 s, 6 s late

    # Par: the shots a strong player needs (one head shot a soldier while it dies of one, more as
    # soldiers toughen), with an allowance for misses that shrinks through each season and through
    # the game, and most on a peak. Waves and the boss fights add their share once they are played.
    strong_shots_per_kill = max(1.0, 1.0 + (bare_life - 95) / 82)
    # Never tighter than a strong player's own count with a miss in ten.
    slack = max(1.1, 1 + (1.1 - 0.4 * place - 0.65 * p) * (1 - 0.3 * k))
    # The first lessons forgive more: a new player still learning the pull keeps three stars.
    slack += 0.6 * max(0.0, (10 - n) / 9)
    par = kills * strong_shots_per_kill * slack
    if planned_waves(n) and LANDED["waves"]:
        par += waves * 2
    if boss and LANDED["boss"]:
        # One shot a weak point with a miss in three, and a shot or two at the stones on the way.
        par += math.ceil(weak_points(n) * 1.5) + 4
    elif mini and LANDED["mini_boss"]:
        # The shots a strong player needs to wear the mini-boss down (it teleports away from
        # some), with little allowance for misses: the peak grades tighter.
        par += math.ceil(0.4 * mini_boss_life(s) / (45 + 12 * (s - 1)))
    if boss:
        # The boss grades tighter: a strong player keeps his three stars there, an average one
        # mostly does not.
        par *= PEAK_PAR * (1 - 0.1 * p)
    else:
        # Later seasons' skills and gear spare shots a par sized for bare soldiers does not see:
        # the grading tightens with them, so stars get harder to keep as the game goes on, and
        # the first seasons, where the pull is still being learnt, forgive a little more.
        par *= 1.1 - 0.35 * p
    par = max(1, math.ceil(par))

    # Coins: a first excellent win pays 6 x the unit; a revive costs about one ordinary level's
    # first excellent win, a little more on boss levels, where a revive matters most.
    unit = 10 + 40 * p
    if boss:
        unit *= 2
    elif mini:
        unit *= 1.5
    revive = 30 + 200 * p
    if boss or mini:
        # Dearer on a peak, where it matters most; less so late, where a new player needs
        # several for the last bosses.
        revive *= 1.25 - 0.25 * p
    ad_coins = 20 + 60 * p
    if boss:
        ad_coins *= 2
    elif mini:
        ad_coins *= 1.5

    # Boss and mini-boss: the life on the field; the boss falls to its weak points, its life
    # only has to stay above 1, the mini-boss is fought down through it.
    if boss:
        boss_life = 2000.0 * s
    elif mini:
        boss_life = mini_boss_life(s)
    else:
        boss_life = 0.0

    return {
        "level": n,
        "GameController": {
            "Cost_Revive": round_to(revive, 5),
            "GiftCoinsPassLevel": whole(unit),
            "LifeEnemyForNextLevel": enemy_life,
            "EnemyMagiaForNextLevel": enemy_magic,
            "PointsForNextLevel": kills,
            "LifeBossForLevels": round(boss_life, 1),
            "Bosses": "Boss_%d" % s if boss else "",
            "ActivateBoss": boss and LANDED["boss"],
            "ActivateMiniBoss": mini and LANDED["mini_boss"],
            "MiniBosses": "MiniBoss_%d" % s if mini else "",
            "GetLevelBonnus": planned_bonus(n) and LANDED["bonus"],
            "Victory": True,
            "disparos": par,
            "coin_ads": round_to(ad_coins, 5),
        },
        "NewEnemysController": {
            "active_new_enemys": planned_waves(n) and LANDED["waves"],
            "velocityTank": tank_speed,
            # Sized, like the soldiers, for a hero of 100 life and 50..99 damage: a bird or a
            # spider takes one to three shots and bites like a light throw; a tank takes two to five
            # and its ram costs a sixth to a third of the hero's life.
            "life_basic_enemy": round_to((30 + 80 * t ** 1.1) * grow_hit, 5),
            "life_tank_enemy": round_to((100 + 240 * t ** 1.1) * grow_hit, 5),
            "ataque_basic": whole((8 + 12 * t) * grow_hurt),
            "ataque_pro": whole((15 + 20 * t) * grow_hurt),
            "max_waves_for_level": waves,
            "max_count_enemy": birds_bound,
            "time_to_call": wave_pace,
            "ActiveSkills": planned_shields(n) and LANDED["enemy_shields"],
        },
        "Intanciate_grid": {
            "max": alive,
            "time_to_call_enemy": pace,
            "min_toattack": attack_min,
            "max_toattack": attack_max,
        },
        "Boss_Damage_Control": {
            "points_to_damage": weak_points(n),
        },
        "ui_miniboss": {
            # Boss stones; a volley's small stones do half. Tuned so that an average player
            # meets a boss volley or two per fight without the revive coins running out.
            # The first season's peaks are a new player's first: their stones hurt half as much,
            # the boss's a third (its long fight is mostly volleys of small stones).
            "list_damage_for_level": whole((6 + 30 * t) * grow_stones * (1.0 if s > 1 else 0.3 if boss else 0.5 if mini else 1.0)),
        },
        "Avances_data": {
            "GetGifSkill": planned_gift(n) and LANDED["skill_gift"],
            "GETADS": False,
            "GETCOIN_LEVEL": False,
            "GETRATEGAME": n in RATE_LEVELS,
        },
        "BACKGROUND_CHANGE": {
            # Every level sets its season's picture, so jumping back to an earlier season on the
            # map never leaves a later season's background behind.
            "backgrounds": "bg.%d" % s,
            "change": True,
        },
        "lc_data": {
            # The first-run progress: only the start entry is passed, which opens level 1.
            "Ya_Lo_Pase": n == 0,
            "barra_scaler": 0.0,
            "starts": 0,
        },
    }


def start_entry():
    # Entry 0 is no playable level; it repeats level 1's values so a stray level 0 still plays.
    e = level_entry(1)
    e["level"] = 0
    e["GameController"]["GetLevelBonnus"] = False
    e["Avances_data"]["GetGifSkill"] = False
    e["Avances_data"]["GETRATEGAME"] = False
    e["lc_data"]["Ya_Lo_Pase"] = True
    return e


def render(entries):
    # One class per line keeps diffs of the curve readable.
    lines = ["["]
    for i, e in enumerate(entries):
        parts = ['  {"level": %d' % e["level"]]
        for key, value in e.items():
            if key == "level":
                continue
            parts.append('   "%s": %s' % (key, json.dumps(value, separators=(", ", ": "))))
        lines.append(",\n".join(parts) + ("}," if i + 1 < len(entries) else "}"))
    lines.append("]")
    return "\n".join(lines) + "\n"


def main():
    entries = [start_entry()] + [level_entry(n) for n in range(1, LEVELS + 1)]
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    path = os.path.join(root, "data", "levels.json")
    with open(path, "w", encoding="utf-8") as f:
        f.write(render(entries))
    print("wrote %s (%d entries)" % (path, len(entries)))


if __name__ == "__main__":
    main()
