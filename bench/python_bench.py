#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""lumodb.encode per call against the C++ BarcodeEncode call, measured in one run; and
lumodb.encode_gs1 of four (AI, value) pairs against the C++ join and encode of the same fields.

bench/python_bench.py BUILD_DIR   (the module from BUILD_DIR/bindings/python, the C++ figure from
BUILD_DIR/bench/lumodb_bench). Prints microseconds per call and the ratio Python / C++.
"""
import json
import subprocess
import sys
import timeit

CASES = [("E13-0.BA", "590123412345"), ("C128-0.BH", "Code 128 abc 123456"),
         ("C39-0.BA", "CODE39 TEST 12345")]


def python_seconds(encode, topic, text, repeat=5, number=200_000):
    """Median of repeat runs, as the C++ figure is."""
    timer = timeit.Timer("encode(topic, text)", globals={"encode": encode, "topic": topic, "text": text})
    return sorted(timer.repeat(repeat=repeat, number=number))[repeat // 2] / number


GS1_PAIRS = [("01", "09506000134352"), ("10", "L2407A"), ("17", "46752"), ("21", "SN000123")]
GS1_BENCHMARK = "Gs1/JoinAndEncode/E128-0.BH"


def cxx_seconds(build, topics):
    pattern = "|".join("^Encode/" + t.replace(".", "\\.") + "$" for t in topics)
    pattern += "|^" + GS1_BENCHMARK.replace(".", "\\.") + "$"
    out = subprocess.run([f"{build}/bench/lumodb_bench", f"--benchmark_filter={pattern}",
                          "--benchmark_format=json", "--benchmark_repetitions=5",
                          "--benchmark_report_aggregates_only=true"],
                         check=True, capture_output=True, text=True).stdout
    return {b["run_name"].removeprefix("Encode/"): b["cpu_time"] * 1e-9
            for b in json.loads(out)["benchmarks"] if b["aggregate_name"] == "median"}


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    sys.path.insert(0, f"{build}/bindings/python")
    import lumodb
    cxx = cxx_seconds(build, [t for t, _ in CASES])
    print(f"{'Topic':<12} {'Python us':>10} {'C++ us':>8} {'ratio':>6}")
    for topic, text in CASES:
        py = python_seconds(lumodb.encode, topic, text)
        print(f"{topic:<12} {py * 1e6:10.3f} {cxx[topic] * 1e6:8.3f} {py / cxx[topic]:6.1f}")
    py = python_seconds(lumodb.encode_gs1, "E128-0.BH", GS1_PAIRS, number=50_000)
    print(f"{'encode_gs1':<12} {py * 1e6:10.3f} {cxx[GS1_BENCHMARK] * 1e6:8.3f} "
          f"{py / cxx[GS1_BENCHMARK]:6.1f}")


if __name__ == "__main__":
    main()
