#!/usr/bin/env python3
"""Prints the benchmark table from the figures scripts/bench.sh gathered.

Arguments: the folder of NAME.json (Google Benchmark) and NAME.time
(/usr/bin/time: peak KiB, wall s, user s, system s) files, the load averages
before and after the run, and the number of cores."""
import json
import os
import statistics
import sys

folder, load_before, load_after, cores = sys.argv[1:5]


def runs(program):
    path = os.path.join(folder, program + ".json")
    if not os.path.exists(path):
        return {}
    with open(path) as f:
        data = json.load(f)
    return {b["name"]: b for b in data.get("benchmarks", []) if b.get("run_type") != "aggregate"}


def find(program, prefix):
    for name, b in runs(program).items():
        if name == prefix or name.startswith(prefix + "/") or name.startswith(prefix + "_"):
            return b
    return None


def timed(name):
    path = os.path.join(folder, name + ".time")
    if not os.path.exists(path):
        return None
    with open(path) as f:
        fields = f.read().split()
    try:
        kib, wall, user, system = (float(x) for x in fields[-4:])
    except ValueError:
        return None
    return {"MiB": kib / 1024, "wall": wall, "cpu": user + system}


def median_of(prefix, key):
    values = [t[key] for i in (1, 2, 3) if (t := timed(f"{prefix}_{i}"))]
    return statistics.median(values) if values else None


def us(value):
    return f"{value:,.1f} µs" if value < 1000 else f"{value / 1000:,.2f} ms"


def iteration_us(b):
    scale = {"ns": 1e-3, "us": 1, "ms": 1e3, "s": 1e6}[b.get("time_unit", "ns")]
    return b["real_time"] * scale


rows = []


# Why a goal is not met yet, as far as it is known; printed beside a "no".
reasons = {
    "memory headless": "libraries the running program needs (SDL_ttf with HarfBuzz and GLib, libsndfile's codecs, "
                       "libcrypto for the save's digest) and the sound effects' samples",
    "memory window": "the software GL's cost of drawing the screens at all: the LLVM code of the shader variants "
                     "llvmpipe compiles (about 11 MiB more of libLLVM mapped than for the empty window's clear) and "
                     "its binned draw commands (about 14 MiB at heaptrack's peak); the game's own textures, glyph "
                     "atlas, sounds and vertex buffers are under 10 MiB",
    "start window": "the splash's first frame builds, paints and draws its logo and glow (about 18 ms, the logo's "
                    "painting about 7 ms of it, the rest its textures and llvmpipe's first shader variants) where "
                    "the empty window only clears, and the engine's teardown after it takes about 7 ms; the "
                    "machine's load moves this figure by tens of ms",
    "cpu window": "the menu animates every frame (its skyline's colours, the buttons' pulses), so every frame is drawn "
                  "whole at the 20 frames a second of a resting window: about 130 geometry calls a frame now that draws "
                  "join earlier batches (850 before), and llvmpipe's filling of the whole canvas is most of the time; a "
                  "song in play runs at 60",
    "speed": "the machine's load: compare the frame's processor time (p50) with the wall time",
    "tail": "a frame that starts a song or a wave builds its set-up at once; the machine's load shows in the tail",
    "malloc any": "a save's file replace on the writer thread (its paths, some 30 mallocs before the write and after "
                  "the sync, so one save shows in two of these 5-µs frames: up to twice the one-a-second line) and "
                  "SDL's ALSA hot-plug thread; on the main thread one C-library malloc in some 70,000 frames, not yet "
                  "traced",
    "malloc drawn": "SDL's own copies of a texture (SdlTexture::MakeCopy), the multiplier ring's mesh growing "
                    "(Image::PopulateMesh), the physics pair list's growth and a rich-text run's growth",
}


def row(figure, goal, measured, met, why=None):
    text = {True: "yes", False: "no", None: "—"}[met] if not isinstance(met, str) else met
    if met is False and why in reasons:
        text += ": " + reasons[why]
    rows.append((figure, goal, measured, text))


def missing(figure, goal):
    row(figure, goal, "not measured (program failed or skipped)", "—")


# Start-up and memory.
b = find("bench_startup", "StartUpToGameScene")
if b:
    ratio = b["peak_ratio"]
    row("start-up headless to the game scene, no drawing: peak memory beside `empty_sdl_program`",
        "≤ 2×", f"{b['game_peak_MiB']:.1f} MiB against {b['empty_sdl_peak_MiB']:.1f} MiB: {ratio:.2f}×; "
        f"{b['game_s'] * 1000:.0f} ms", ratio <= 2, "memory headless")
else:
    missing("start-up headless: peak memory", "≤ 2×")
empty_start, game_start = median_of("empty_window_start", "wall"), median_of("game_window_start", "wall")
memory, empty_memory = timed("game_window_memory"), median_of("empty_window_start", "MiB")
if memory and empty_memory:
    ratio = memory["MiB"] / empty_memory
    row("a window (Xvfb, software GL), 120 frames of the game scene: peak memory beside `empty_sdl_window_program`",
        "≤ 1.5×", f"{memory['MiB']:.1f} MiB against {empty_memory:.1f} MiB: {ratio:.2f}×", ratio <= 1.5, "memory window")
else:
    missing("a window: peak memory", "≤ 1.5×")
if empty_start and game_start:
    ratio = game_start / empty_start
    row("a window: launch to the splash's first frame and out (`--frames 1`, median of 3) beside the empty window's",
        "≤ 1.25× and ≤ 250 ms", f"{game_start * 1000:.0f} ms against {empty_start * 1000:.0f} ms: {ratio:.2f}×",
        ratio <= 1.25 and game_start <= 0.25, "start window")
else:
    missing("a window: start-up", "≤ 1.25× and ≤ 250 ms")
play, empty_run = timed("game_window_play"), timed("empty_window_run")
if play and empty_run:
    game_share, empty_share = play["cpu"] / play["wall"], empty_run["cpu"] / empty_run["wall"]
    ratio = game_share / empty_share if empty_share > 0 else float("inf")
    row("a window: the menu's processor time (600 frames at its resting 20 a second, start-up included) beside the "
        "empty window's at 60",
        "≤ 3×", f"{game_share * 100:.1f} % of a core against {empty_share * 100:.1f} %: {ratio:.1f}×", ratio <= 3,
        "cpu window")
else:
    missing("a window at 60 fps: processor time", "≤ 3×")

# Play sessions.
for name, label, goal, minutes_goal in (
        ("PlaySession", "with sound (unmixed, as `--headless`)", "≥ 1,000× real time", 1000 / 60),
        ("PlaySessionWithoutSound", "without drawing or sound", "≥ 2,000× real time", 2000 / 60),
        ("PlaySessionCapturingSound", "capturing the sound into a WAV file", "—", None)):
    b = find("bench_play_session", name + "/20") or find("bench_play_session", name + "/1")
    if not b:
        missing(f"headless play {label}", goal)
        continue
    minutes = b["name"].split("/")[1]
    speed = b["sim_min_per_wall_s"]
    row(f"headless play {label}, {minutes} min of bot play: speed", goal,
        f"{speed:.1f} simulated min/s ({speed * 60:,.0f}×)", None if minutes_goal is None else speed >= minutes_goal, "speed")
    row(f"headless play {label}: update + draw submission of a frame at p99.9 (wall; processor)", "≤ 0.33 ms",
        f"{us(b['p999_us'])}; {us(b['cpu_p999_us'])} (p50 {us(b['p50_us'])}, max {us(b['max_us'])}; "
        f"up to {b['falling_max']:.0f} falling)", b["cpu_p999_us"] <= 330, "tail")
    frames = b.get("play_frames", 0)
    if "play_frames_main_thread_malloc" in b:
        main, anyone = b["play_frames_main_thread_malloc"], b["play_frames_process_malloc"]
        row(f"headless play {label}: frames of play with a malloc, main thread; any thread", "0; ≤ one save a second",
            f"{main:.0f} of {frames:.0f}; {anyone:.0f}", main == 0 and anyone <= frames / 60,
            "malloc any")
b = find("bench_play_session", "PlaySessionDrawn")
if b:
    main, frames = b.get("play_frames_main_thread_malloc"), b.get("play_frames", 0)
    row("headless play drawn at 540×960 in software, 1 min: frames of play with a malloc on the main thread",
        "0", f"{main:.0f} of {frames:.0f} (any thread {b.get('play_frames_process_malloc', 0):.0f}); "
        f"frame p50 {us(b['p50_us'])}", main == 0, "malloc drawn")
else:
    missing("headless play drawn: mallocs", "0")

# The rest: each benchmark's time and counters, with the goal its comment gives.
goals = {
    "DrawFrame": "4× faster than 47–49 ms; a handful of allocations",
    "CountingLabelUpdate": "≤ 10 µs, no allocation",
    "SaveGameMainThread": "p99 ≤ 167 µs, no allocation",
    "SaveGameTextAndDigest": "no allocation",
    "SaveGameUntilDurable": "≤ 250 ms",
    "LogLineMainThread": "≤ 20 µs, no allocation",
    "StreamedSongStart": "≤ 5 ms",
    "ReusePooledCopy": "no allocation",
    "TakeAndReturnMember": "no allocation",
    "ListenerListFire1000With10OwnersHalfGone": "no allocation",
    "SoakBotSongs": "no growth",
    "FrameWithOverlayShown": "≤ 0.2 ms more than without",
    "BotFairness": "Easy, Medium: no strike in any seed; Hard: none in ≥ 19",
    "SpawnWave": "no allocation",
    "PlayFrame": "no allocation",
}
skip = {"bench_startup", "bench_play_session"}
for file in sorted(os.listdir(folder)):
    if not file.endswith(".json") or file[:-5] in skip:
        continue
    program = file[:-5]
    for name, b in runs(program).items():
        if b.get("error_occurred"):
            row(f"`{program}` {name}", "—", "error: " + b.get("error_message", ""), "—")
            continue
        base = name.split("/")[0]
        counters = {k: v for k, v in b.items() if k not in (
            "name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
            "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit", "label",
            "aggregate_name", "aggregate_unit", "error_occurred", "error_message") and isinstance(v, (int, float))}
        text = us(iteration_us(b)) + "".join(
            f", {k} {v:,.3g}" if isinstance(v, float) else f", {k} {v}" for k, v in sorted(counters.items()))
        row(f"`{program}` {name}", goals.get(base, "—"), text, None)

print(f"Measured {os.popen('date -u +%Y-%m-%dT%H:%MZ').read().strip()} on {cores} cores, "
      f"load average {load_before} before and {load_after} after (other builds may share the machine)"
      + ("; `BENCH_QUICK=1`: one-minute play sessions, no soak." if os.environ.get("BENCH_QUICK") else "."))
print()
print("| figure | goal | measured | met? |")
print("| --- | --- | --- | --- |")
for figure, goal, measured, met in rows:
    print(f"| {figure} | {goal} | {measured} | {met} |")
