#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""lumodb.encode per call against the C entry (lumodb_encode) and the C++ BarcodeEncode call on
the same Topic, measured in one run, for the Topic forms the documentation teaches: typed, with an
option ("E13-0.BHA"), and plain ("E13.BHA"); and lumodb.encode_gs1 of four (AI, value) pairs
against the C++ join and encode of the same fields.

bench/python_bench.py BUILD_DIR   (the module from BUILD_DIR/bindings/python, the C and C++
figures from BUILD_DIR/bench/lumodb_bench). Prints microseconds per call, the ratio Python / C++
and, per code, typed / plain for Python and for C.
"""
import json
import subprocess
import sys
import time
import timeit

# Pairs of the same code and message: the typed form first, then the plain one.
CASES = [("E13-0.BHA", "E13.BHA", "590123412345"),
         ("C128-0.BH", "C128.BH", "Code 128 abc 123456")]
GS1_PAIRS = [("01", "09506000134352"), ("10", "L2407A"), ("17", "46752"), ("21", "SN000123")]
GS1_BENCHMARK = "Gs1/JoinAndEncode/E128-0.BH"


def python_seconds(encode, topic, text, repeat=5, number=100_000):
    """Median of repeat runs of CPU time, as the C and C++ figures are."""
    timer = timeit.Timer("encode(topic, text)", timer=time.process_time,
                         globals={"encode": encode, "topic": topic, "text": text})
    return sorted(timer.repeat(repeat=repeat, number=number))[repeat // 2] / number


def native_seconds(build):
    """{(entry, topic): seconds} for the Topic/ benchmarks and the GS1 join, medians of 5."""
    pattern = "^Topic/|^" + GS1_BENCHMARK.replace(".", "\\.") + "$"
    out = subprocess.run([f"{build}/bench/lumodb_bench", f"--benchmark_filter={pattern}",
                          "--benchmark_format=json", "--benchmark_repetitions=5",
                          "--benchmark_report_aggregates_only=true"],
                         check=True, capture_output=True, text=True).stdout
    times = {}
    for b in json.loads(out)["benchmarks"]:
        if b["aggregate_name"] == "median":
            _, entry, topic = b["run_name"].split("/", 2)
            times[(entry, topic)] = b["cpu_time"] * 1e-9
    return times


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    sys.path.insert(0, f"{build}/bindings/python")
    import lumodb
    native = native_seconds(build)
    python = {}
    print(f"{'Topic':<10} {'Python us':>10} {'C us':>8} {'C++ us':>8} {'Python/C++':>11}")
    for typed, plain, text in CASES:
        for topic in (typed, plain):
            python[topic] = python_seconds(lumodb.encode, topic, text)
            c, cxx = native[("lumodb_encode", topic)], native[("BarcodeEncode", topic)]
            print(f"{topic:<10} {python[topic] * 1e6:10.3f} {c * 1e6:8.3f} {cxx * 1e6:8.3f} "
                  f"{python[topic] / cxx:11.1f}")
    print("typed / plain Topic (goal: at most 1.10):")
    for typed, plain, _ in CASES:
        c = native[("lumodb_encode", typed)] / native[("lumodb_encode", plain)]
        print(f"  {typed} / {plain}: Python {python[typed] / python[plain]:.2f}, C {c:.2f}")
    py = python_seconds(lumodb.encode_gs1, "E128-0.BH", GS1_PAIRS, number=50_000)
    cxx = native[tuple(GS1_BENCHMARK.split("/", 2)[1:])]
    print(f"encode_gs1 of four pairs: Python {py * 1e6:.3f} us, C++ join and encode "
          f"{cxx * 1e6:.3f} us, ratio {py / cxx:.1f}")


if __name__ == "__main__":
    main()
