#!/usr/bin/env python3
"""Reads chroma-balance's CSV files and writes docs/balance.md and its plots.

    plot_balance.py CSV_DIR REPO_DIR

The targets the data values are chosen for are checked here, each with the
figure measured; the table and six plots go to REPO_DIR/docs/balance.md and
REPO_DIR/docs/balance/*.png.
"""
import csv
import os
import statistics
import sys
from collections import defaultdict

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

PROFILES = ["novice", "typical", "expert"]
DIFFICULTIES = ["Easy", "Medium", "Hard"]
COLOURS = {"novice": "#e4572e", "typical": "#29335c", "expert": "#17bebb"}
FAIRNESS_CAP = 0.2


def read(folder, profile, kind):
    path = os.path.join(folder, f"{profile}_{kind}.csv")
    if not os.path.exists(path):
        return []
    with open(path, newline="") as f:
        return list(csv.DictReader(f))


def median(values):
    return statistics.median(values) if values else float("nan")


def load(folder):
    data = {}
    for p in PROFILES:
        songs = read(folder, p, "songs")
        for s in songs:
            for key in ("day", "session", "song_of_day", "song", "score", "coins", "songs_owned",
                        "missions_today", "missions_ever", "won", "continued", "strikes"):
                s[key] = int(s[key])
            for key in ("circles", "avoid_circles"):
                s[key] = int(s.get(key) or 0)
            for key in ("seconds", "play_minutes", "day_play_minutes", "fairness"):
                s[key] = float(s[key])
        strikes = read(folder, p, "strikes")
        for s in strikes:
            s["second"] = float(s["second"])
            s["nth"] = int(s["nth"])
        # Trial songs are day 0; their missions and purchases are not the days' progress.
        events = [e for e in read(folder, p, "events") if e["day"] != "0"]
        for e in events:
            e["day"] = int(e["day"])
            e["value"] = int(e["value"])
            e["play_minutes"] = float(e["play_minutes"])
            e["day_play_minutes"] = float(e["day_play_minutes"])
        data[p] = {
            "days": [s for s in songs if s["phase"] == "days"],
            "trials": [s for s in songs if s["phase"] == "trial"],
            "strikes": strikes,
            "events": events,
        }
    return data


def trial_seconds(d, difficulty):
    return [s["seconds"] for s in d["trials"] if s["difficulty"] == difficulty]


def circles_a_second(d, difficulty):
    """Circles reaching the paddles' line per second of play in the trial songs, Avoid circles included."""
    songs = [s for s in d["trials"] if s["difficulty"] == difficulty]
    return sum(s["circles"] for s in songs) / max(sum(s["seconds"] for s in songs), 1e-9)


def fmt_minutes(seconds):
    return f"{seconds / 60:.1f} min ({seconds:.0f} s)"


def figures(data):
    """Each target: (text, measured, met)."""
    rows = []
    nov, typ, exp = data["novice"], data["typical"], data["expert"]

    first = next((i + 1 for i, s in enumerate(nov["days"]) if s["missions_ever"] > 0), None)
    # Each trial song is a new save's first song: the share of them in which a mission completes.
    easy = [s for s in nov["trials"] if s["difficulty"] == "Easy"]
    done = [b["missions_ever"] > a["missions_ever"] for a, b in zip([{"missions_ever": 0}] + easy, easy)]
    share = sum(done) / len(done) if done else 0.0
    within_two = 1 - (1 - share) ** 2
    rows.append(("novice: a first mission within the first two songs",
                 (f"in song {first} of the days' save; " if first else "none on the days' save; ")
                 + f"a mission completes in {share:.0%} of new saves' first Easy songs, so within two songs for"
                 f" {within_two:.0%} of novices", first is not None and first <= 2 and within_two >= 0.5))
    easy = median(trial_seconds(nov, "Easy"))
    rows.append(("novice: median Easy song ≥ 60 s", fmt_minutes(easy), easy >= 60))

    chains = [e for e in typ["events"] if e["kind"] == "chain"]
    days = max((s["day"] for s in typ["days"]), default=0)
    day_minutes = max((s["day_play_minutes"] for s in typ["days"]), default=0)
    chain_minutes = [e["day_play_minutes"] for e in chains]
    chain_songs = [e["value"] for e in chains]
    # A day on which the chain was not finished counts as longer than its play.
    every_day = chain_minutes + [float("inf")] * (days - len(chains))
    m = median(every_day)
    shown = f"{m:.0f} min" if m != float("inf") else f"more than {day_minutes:.0f} min"
    met = bool(chains) and 45 <= m <= 90 and min(chain_songs) > 1
    rows.append(("typical: daily chain done in 45–90 min of play, not in one song",
                 f"median {shown} of play over the {days} days (a day not finished counts as longer than its"
                 f" {day_minutes:.0f} min); finished on {len(chains)} days, after {min(chain_minutes, default=0):.0f}–"
                 f"{max(chain_minutes, default=0):.0f} min, at the earliest in song {min(chain_songs, default=0)} of the day",
                 met))

    buys = [e for e in typ["events"] if e["kind"] == "purchase"]
    week1 = [e["play_minutes"] for e in buys if e["day"] <= 7]
    gaps = [b - a for a, b in zip([0.0] + week1, week1)]
    g = median(gaps)
    rows.append(("typical: the next song about every 30–60 min of play in the first week",
                 f"{len(week1)} songs bought in week 1, median gap {g:.0f} min (range {min(gaps, default=0):.0f}–{max(gaps, default=0):.0f})",
                 bool(gaps) and 30 <= g <= 60))
    dearest = max((e["value"] for e in buys), default=-1)
    dearest_day = next((e["day"] for e in buys if e["value"] == 11), None)
    rows.append(("typical: the dearest song in the second week",
                 f"song 12 bought on day {dearest_day}" if dearest_day else f"not bought in {days} days (last bought: song {dearest + 1})",
                 dearest_day is not None and 8 <= dearest_day <= 14))

    for diff, least in (("Easy", 180), ("Medium", 120), ("Hard", 60)):
        v = median(trial_seconds(typ, diff))
        rows.append((f"typical: median {diff} song ≥ {least // 60} min", fmt_minutes(v), v >= least))
    v = median(trial_seconds(exp, "Hard"))
    rows.append(("expert: median Hard song ≥ 3 min", fmt_minutes(v), v >= 180))

    for p in PROFILES:
        values = [s["fairness"] for s in data[p]["days"]]
        top = max(values, default=0.0)
        last = values[-10:]
        rows.append((f"{p}: the fairness modifier settles below its cap ({FAIRNESS_CAP})",
                     f"highest {top:.3f}, last ten games {min(last, default=0):.3f}–{max(last, default=0):.3f}",
                     bool(values) and top < FAIRNESS_CAP))
    return rows


def profile_table(data):
    lines = ["| profile | days | songs | minutes of play | coins earned | songs owned at the end | missions per day (median) | Easy / Medium / Hard median song (trials) | circles a second, Easy / Medium / Hard (trials) | strikes per minute (trials, Easy) |",
             "| --- | --- | --- | --- | --- | --- | --- | --- | --- | --- |"]
    for p in PROFILES:
        d = data[p]
        days = d["days"]
        if not days:
            continue
        per_day = defaultdict(int)
        for s in days:
            per_day[s["day"]] = max(per_day[s["day"]], s["missions_today"])
        spent = sum(price_of(e["value"]) for e in d["events"] if e["kind"] == "purchase")
        earned = days[-1]["coins"] + spent
        medians = " / ".join(f"{median(trial_seconds(d, x)):.0f} s" for x in DIFFICULTIES)
        easy = [s for s in d["trials"] if s["difficulty"] == "Easy"]
        rate = sum(s["strikes"] for s in easy) / max(sum(s["seconds"] for s in easy) / 60, 1e-9)
        density = " / ".join(f"{circles_a_second(d, x):.2f}" for x in DIFFICULTIES)
        lines.append(f"| {p} | {days[-1]['day']} | {len(days)} | {days[-1]['play_minutes']:.0f} | {earned:,} |"
                     f" {days[-1]['songs_owned']} | {median(list(per_day.values())):.0f} | {medians} | {density} |"
                     f" {rate:.2f} |")
    return "\n".join(lines)


PRICES = {}


def price_of(index):
    return PRICES.get(index, 0)


def load_prices(repo):
    import json
    with open(os.path.join(repo, "assets", "data", "shop_items.json")) as f:
        items = json.load(f)["ShopItemDictionary"]
    for key, item in items.items():
        PRICES[int(key.replace("ShopItem", "")) - 1] = item["Price"]


def plot_over_play(data, key, ylabel, title, path, step=True):
    fig, ax = plt.subplots(figsize=(8, 4.5))
    for p in PROFILES:
        days = data[p]["days"]
        xs = [s["play_minutes"] for s in days]
        ys = [s[key] for s in days]
        if step:
            ax.step(xs, ys, where="post", label=p, color=COLOURS[p])
        else:
            ax.plot(xs, ys, label=p, color=COLOURS[p])
    ax.set_xlabel("minutes of play")
    ax.set_ylabel(ylabel)
    ax.set_title(title)
    ax.grid(alpha=0.3)
    ax.legend()
    fig.tight_layout()
    fig.savefig(path, dpi=110)
    plt.close(fig)


def plot_missions_per_day(data, path):
    fig, ax = plt.subplots(figsize=(8, 4.5))
    width = 0.27
    for i, p in enumerate(PROFILES):
        per_day = defaultdict(int)
        for s in data[p]["days"]:
            per_day[s["day"]] = max(per_day[s["day"]], s["missions_today"])
        days = sorted(per_day)
        ax.bar([d + (i - 1) * width for d in days], [per_day[d] for d in days], width, label=p, color=COLOURS[p])
    ax.set_xlabel("day")
    ax.set_ylabel("missions completed")
    ax.set_title("Missions completed per day")
    ax.grid(alpha=0.3, axis="y")
    ax.legend()
    fig.tight_layout()
    fig.savefig(path, dpi=110)
    plt.close(fig)


def plot_song_length(data, path):
    fig, ax = plt.subplots(figsize=(8, 4.5))
    positions, values, colours, labels = [], [], [], []
    for j, diff in enumerate(DIFFICULTIES):
        for i, p in enumerate(PROFILES):
            positions.append(j * 4 + i)
            values.append([v / 60 for v in trial_seconds(data[p], diff)] or [0])
            colours.append(COLOURS[p])
            labels.append(f"{diff}\n{p}")
    box = ax.boxplot(values, positions=positions, patch_artist=True, widths=0.7)
    for patch, colour in zip(box["boxes"], colours):
        patch.set_facecolor(colour)
        patch.set_alpha(0.6)
    ax.set_xticks(positions)
    ax.set_xticklabels(labels, fontsize=7)
    ax.set_ylabel("minutes until the third strike")
    ax.set_title("Song length per difficulty and profile (trial songs, fresh saves)")
    ax.grid(alpha=0.3, axis="y")
    fig.tight_layout()
    fig.savefig(path, dpi=110)
    plt.close(fig)


def plot_strikes(data, path):
    fig, axes = plt.subplots(1, 3, figsize=(11, 4), sharey=False)
    for ax, diff in zip(axes, DIFFICULTIES):
        for p in PROFILES:
            seconds = [s["second"] / 60 for s in data[p]["strikes"] if s["phase"] == "trial" and s["difficulty"] == diff]
            if seconds:
                ax.hist(seconds, bins=20, histtype="step", label=p, color=COLOURS[p], linewidth=1.5)
        ax.set_title(diff)
        ax.set_xlabel("minute of the song")
        ax.grid(alpha=0.3)
    axes[0].set_ylabel("strikes")
    axes[0].legend()
    fig.suptitle("When the strikes come (trial songs)")
    fig.tight_layout()
    fig.savefig(path, dpi=110)
    plt.close(fig)


def plot_fairness(data, path):
    fig, ax = plt.subplots(figsize=(8, 4.5))
    for p in PROFILES:
        values = [s["fairness"] for s in data[p]["days"]]
        ax.plot(range(1, len(values) + 1), values, label=p, color=COLOURS[p])
    ax.axhline(FAIRNESS_CAP, color="grey", linestyle="--", label="cap")
    ax.set_xlabel("game")
    ax.set_ylabel("fairness modifier")
    ax.set_title("The fairness modifier over games")
    ax.grid(alpha=0.3)
    ax.legend()
    fig.tight_layout()
    fig.savefig(path, dpi=110)
    plt.close(fig)


def main():
    if len(sys.argv) != 4:
        print("usage: plot_balance.py CSV_DIR REPO_DIR COMMAND", file=sys.stderr)
        return 2
    folder, repo, command = sys.argv[1], sys.argv[2], sys.argv[3]
    load_prices(repo)
    data = load(folder)
    out = os.path.join(repo, "docs", "balance")
    os.makedirs(out, exist_ok=True)
    plot_over_play(data, "coins", "coins", "Coins over time (at each song's end)", os.path.join(out, "coins.png"))
    plot_over_play(data, "songs_owned", "songs owned", "Songs owned over time", os.path.join(out, "songs_owned.png"))
    plot_missions_per_day(data, os.path.join(out, "missions_per_day.png"))
    plot_song_length(data, os.path.join(out, "song_length.png"))
    plot_strikes(data, os.path.join(out, "strikes.png"))
    plot_fairness(data, os.path.join(out, "fairness.png"))

    rows = figures(data)
    table = ["| target | measured | met |", "| --- | --- | --- |"]
    table += [f"| {t} | {m} | {'yes' if ok else 'NO'} |" for t, m, ok in rows]
    template_path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "balance_template.md")
    with open(template_path) as f:
        template = f.read()
    text = (template.replace("{{COMMAND}}", command)
            .replace("{{TARGETS}}", "\n".join(table))
            .replace("{{PROFILES}}", profile_table(data)))
    with open(os.path.join(repo, "docs", "balance.md"), "w") as f:
        f.write(text)
    print("\n".join(table))
    return 0


if __name__ == "__main__":
    sys.exit(main())
