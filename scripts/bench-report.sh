#!/usr/bin/env bash
# Makes docs/benchmarks.md again from a release build on this machine: the
# performance budget's figures, our wheel colliders beside Bullet's own
# raycast vehicle on the same scenario, and the frame statistics of every
# city at every quality level. About a quarter of an hour; the page records
# the machine's load before and after, since figures taken while others
# build are worth little.
#
#   ./scripts/bench-report.sh            5 repetitions of each benchmark, 600 timed frames
#   ./scripts/bench-report.sh 10 1200    more of both
#
# LINTAS_JOBS caps the build's parallel jobs (3 by default, the machine is shared).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
lintas_install_deps sqlite3 python3

repetitions=${1:-5}
frames=${2:-600}
jobs=${LINTAS_JOBS:-3}
out=build/release/bench-report
rm -rf "$out"
mkdir -p "$out"

echo "lintas: building the release configuration"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
game=build/release/app/lintas

uptime >"$out/load-before"
nproc >"$out/cores"
echo "lintas: running the benchmarks ($repetitions repetitions)"
# The budget: a drive frame's simulation alone and with traffic (its
# growth with the number of vehicles), the wheels beside Bullet's vehicle,
# a save write, the checkpoint's group.
./build/release/bench/lintas-bench \
  --benchmark_filter='^(BM_DriveFrame(Traffic)?/.*|BM_VehiclesStep/.*|BM_BulletRaycastVehicleStep/.*|BM_SaveWrite|BM_SaveCheckpointGrouped)$' \
  --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
  --benchmark_format=json --benchmark_out="$out/bench.json" --benchmark_out_format=json >/dev/null

# A city is driven by choosing it as the lobby does: the stored setting
# "StartCity" in a data directory of the run's own, made by a first start.
cities=()
for map in content/maps/*.json; do cities+=("$(basename "$map" .json)"); done
for city in "${cities[@]}"; do
  for quality in 0 1 2; do
    echo "lintas: timing $frames frames of $city at quality $quality"
    data=$(mktemp -d)
    "$game" --headless --frames 1 --data-dir "$data" >/dev/null 2>&1
    sqlite3 "$data/settings.db" \
      "INSERT OR REPLACE INTO entries(key, type, value) VALUES ('StartCity', 'text', '$city')"
    "$game" --drive --quality "$quality" --seed 1 --frame-stats "$frames" --data-dir "$data" \
      >"$out/frames-$city-$quality.txt" 2>"$out/frames-$city-$quality.log" || true
    rm -rf "$data"
  done
done
uptime >"$out/load-after"

python3 - "$out" "$repetitions" "$frames" "${cities[@]}" >docs/benchmarks.md <<'EOF'
import json, os, platform, re, subprocess, sys
out, repetitions, frames, cities = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
read = lambda name: open(os.path.join(out, name)).read().strip()
bench = json.load(open(os.path.join(out, "bench.json")))
# Names without what the benchmark's own settings add ("/iterations:2000").
plain = lambda name: re.sub(r"/(iterations:\d+|real_time|manual_time)", "", name)
medians = {plain(b["run_name"]): b for b in bench["benchmarks"] if b.get("aggregate_name") == "median"}
def us(name):
    b = medians.get(name)
    if not b: return None
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[b["time_unit"]]
    return b["real_time"] * scale, b["cpu_time"] * scale
def cell(v, unit="µs"): return "—" if v is None else f"{v[0]:.1f} {unit} ({v[1]:.1f})"
cpu = next((l.split(":", 1)[1].strip() for l in open("/proc/cpuinfo") if l.startswith("model name")), "?")
commit = subprocess.run(["git", "rev-parse", "--short", "HEAD"], capture_output=True, text=True).stdout.strip()
print("# Benchmarks\n")
print("Made by `./scripts/bench-report.sh` (release build); do not edit by hand, run it again.\n")
print(f"- Commit {commit}, {bench['context'].get('date', '')[:10]}; {read('cores')} cores of {cpu}.")
print(f"- Load before: `{read('load-before')}`; after: `{read('load-after')}`.")
print(f"- Benchmarks: median of {repetitions} repetitions, wall time with CPU time in brackets.\n")
print("## The simulation budget\n")
print("A drive frame's simulation must stay under 0.3 ms on one core with 20 AI vehicles, and 50 vehicles may cost at most 2.6 times 20.\n")
print("| benchmark | what | median |\n|---|---|---|")
print(f"| `BM_DriveFrame` | a drive frame, the bus alone, no rendering | {cell(us('BM_DriveFrame'))} |")
for n in (0, 20, 50):
    print(f"| `BM_DriveFrameTraffic/{n}` | the same with {n} AI vehicles | {cell(us(f'BM_DriveFrameTraffic/{n}'))} |")
t20, t50 = us("BM_DriveFrameTraffic/20"), us("BM_DriveFrameTraffic/50")
if t20 and t50:
    verdict = "within" if t20[0] <= 300 and t50[0] <= 2.6 * t20[0] else "outside"
    print(f"\n20 vehicles: {t20[0]:.0f} µs a frame; 50 cost {t50[0] / t20[0]:.2f} times 20 ({verdict} the budget).\n")
print("## Our wheels beside Bullet's own vehicle\n")
print("The same scenario for both: N vehicles on a gently rolling road mesh, each casting an AI driver's six sensing rays; time per 20 ms physics step.\n")
print("| vehicles | our wheel colliders | Bullet's raycast vehicle | ratio |\n|---|---|---|---|")
for n in (1, 11, 21, 41):
    ours, bullet = us(f"BM_VehiclesStep/{n}"), us(f"BM_BulletRaycastVehicleStep/{n}")
    ratio = f"{ours[0] / bullet[0]:.2f}" if ours and bullet else "—"
    print(f"| {n} | {cell(ours)} | {cell(bullet)} | {ratio} |")
print("\n## Saving\n")
print("| benchmark | what | median |\n|---|---|---|")
print(f"| `BM_SaveWrite` | the wallet's durable write, as the main thread pays it | {cell(us('BM_SaveWrite'))} |")
print(f"| `BM_SaveCheckpointGrouped` | a checkpoint's seven keys, one group | {cell(us('BM_SaveCheckpointGrouped'))} |")
print(f"\n## Frames of each city at each quality\n")
print(f"`lintas --drive --quality Q --seed 1 --frame-stats {frames}`, 1280x720, the city chosen as the lobby does. "
      "The budget at medium quality: median at most 16.7 ms and p99 at most 25 ms on 15 cores.\n")
print("| city | quality | median | p95 | p99 | max | main thread CPU | draw calls | triangles | traffic (budget) | first drive frame |")
print("|---|---|---|---|---|---|---|---|---|---|---|")
names = {0: "low", 1: "medium", 2: "high"}
for city in cities:
    for q in (0, 1, 2):
        text = read(f"frames-{city}-{q}.txt")
        m = re.search(r"^frame-stats: (\{.*\})$", text, re.M)
        if not m:
            print(f"| {city} | {names[q]} | no drive: see build/release/bench-report/frames-{city}-{q}.log | | | | | | | | |")
            continue
        s = json.loads(m.group(1))
        print(f"| {city} | {names[q]} | {s['median_ms']:.1f} ms | {s['p95_ms']:.1f} ms | {s['p99_ms']:.1f} ms | "
              f"{s['max_ms']:.1f} ms | {s['main_cpu_ms']:.2f} ms | {s['draw_calls']:.0f} | {s['triangles']:.0f} | "
              f"{s['ai_vehicles']:.0f} ({s['ai_budget']}) | {s['first_drive_frame_s']:.2f} s |")
renderer = re.search(r"frame stats: \d+ drive frames (.*)$", read(f"frames-{cities[0]}-1.txt"), re.M)
if renderer: print(f"\nRendered {renderer.group(1)}.")
EOF
echo "lintas: wrote docs/benchmarks.md"
