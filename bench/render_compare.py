#!/usr/bin/env python3
"""Runs two builds of bench_render in turns on the same pinned cores and prints the median of each
case's figures over the rounds, side by side.

On a shared machine the load changes from minute to minute; taking turns lets both builds see the
same load, and the median over rounds drops the round that caught a burst.

    bench/render_compare.py --cpus 8-14 --threads 6 --rounds 3 before=/tmp/a/bench_render after=build/bench_render
"""

import argparse
import json
import os
import statistics
import subprocess
import sys

FIGURES = ["median_ms", "x_empty", "cpu_ms", "main_cpu_median_ms"]
DEFAULT_FILTER = "BM_EmptyFrame|BM_MenuFrame|BM_LevelStartView"


def run_once(binary, cpus, threads, case_filter):
    env = dict(os.environ, LP_NUM_THREADS=str(threads))
    command = ["taskset", "-c", cpus, binary, "--benchmark_filter=" + case_filter, "--benchmark_format=json"]
    out = subprocess.run(command, env=env, check=True, capture_output=True, text=True).stdout
    # The game logs lines of its own before the report.
    report = json.loads(out[out.index("{\n"):])
    return {b["name"]: b for b in report["benchmarks"]}, report["context"]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("builds", nargs="+", help="label=path/to/bench_render")
    parser.add_argument("--cpus", default="8-14", help="taskset core list")
    parser.add_argument("--threads", type=int, default=6, help="llvmpipe's rasterizer threads")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--filter", default=DEFAULT_FILTER)
    args = parser.parse_args()
    builds = [b.split("=", 1) for b in args.builds]

    results = {label: [] for label, _ in builds}
    context = None
    for r in range(args.rounds):
        for label, binary in builds:
            print(f"round {r + 1}/{args.rounds}: {label}", file=sys.stderr, flush=True)
            cases, context = run_once(binary, args.cpus, args.threads, args.filter)
            results[label].append(cases)

    print(f"cores {args.cpus}, LP_NUM_THREADS={args.threads}, {args.rounds} rounds taken in turns; "
          f"median over the rounds of each case's per-frame median")
    print(f"host: {context['num_cpus']} CPUs, load average at the end {context.get('load_avg')}")
    names = list(results[builds[0][0]][0].keys())
    for f in FIGURES:
        print()
        print("case".ljust(42) + "".join(f"{label:>12}" for label, _ in builds) + f"   ({f})")
        for name in names:
            row = name.split("/iterations:")[0].ljust(42)
            for label, _ in builds:
                values = [rounds[name][f] for rounds in results[label] if name in rounds and f in rounds[name]]
                row += f"{statistics.median(values):>12.2f}" if values else " " * 12
            print(row)

if __name__ == "__main__":
    main()
