#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Bar codes for a CSV file too big for one process, with dask: every partition of the
dataframe gets the BARCODE and HUMAN columns from lumodb.encode, as the lumodb program appends
them, and the result is written as one CSV file.

  barcodes.py [--topic=E13-0.BHA] [--column=EAN] [--scheduler=threads] SOURCE TARGET
  barcodes.py --generate=ROWS SOURCE            a test file: Id,EAN with 12-digit EANs
  barcodes.py --compare=PROGRAM SOURCE TARGET   also times the lumodb program on SOURCE

The same function runs on a dask cluster (dask.distributed) once the lumodb module is installed
on its workers.
"""
import argparse
import pathlib
import random
import subprocess
import sys
import time

import dask
import dask.dataframe as dd

import lumodb


def add_barcodes(frame, column, topic):
    """One partition with BARCODE and HUMAN appended; a record the encoder refuses gets empty
    fields, as the program writes it."""
    bars, humans = [], []
    encode = lumodb.encode
    for text in frame[column]:
        try:
            bar, human = encode(topic, text)
        except lumodb.EncodeError:
            bar = human = ""
        bars.append(bar)
        humans.append(human)
    return frame.assign(BARCODE=bars, HUMAN=humans)


def encode_file(source, target, column="EAN", topic="E13-0.BHA", scheduler="threads",
                blocksize="8MB"):
    # Every field is text: digits keep their leading zeros and empty fields stay empty.
    frame = dd.read_csv(source, dtype=str, keep_default_na=False, blocksize=blocksize)
    meta = frame._meta.assign(BARCODE="", HUMAN="")
    result = frame.map_partitions(add_barcodes, column, topic, meta=meta)
    with dask.config.set(scheduler=scheduler):
        result.to_csv(target, single_file=True, index=False)


def generate(path, rows, seed=1):
    rng = random.Random(seed)
    with open(path, "w", encoding="ascii") as f:
        f.write("Id,EAN\n")
        for i in range(1, rows + 1):
            f.write(f"{i},{rng.randrange(10**12):012d}\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("source")
    parser.add_argument("target", nargs="?")
    parser.add_argument("--generate", type=int, metavar="ROWS")
    parser.add_argument("--topic", default="E13-0.BHA")
    parser.add_argument("--column", default="EAN")
    parser.add_argument("--scheduler", default="threads", choices=["threads", "processes", "sync"])
    parser.add_argument("--compare", metavar="PROGRAM", help="the lumodb program to time as well")
    args = parser.parse_args()
    if args.generate:
        generate(args.source, args.generate)
        return 0
    if not args.target:
        parser.error("TARGET is needed")
    with open(args.source, "rb") as f:
        records = sum(1 for _ in f) - 1

    start = time.perf_counter()
    encode_file(args.source, args.target, args.column, args.topic, args.scheduler)
    seconds = time.perf_counter() - start
    print(f"dask ({args.scheduler}): {records} records in {seconds:.2f} s, "
          f"{records / seconds:,.0f} records/s")
    if args.compare:
        with open(args.source, encoding="utf-8") as f:
            field = f.readline().rstrip("\r\n").split(",").index(args.column) + 1
        cli_target = pathlib.Path(args.target + ".cli")
        cli_target.unlink(missing_ok=True)
        start = time.perf_counter()
        subprocess.run([args.compare, "--yes", "--separator=,", args.source, str(cli_target),
                        args.topic, str(field), "1"], check=True)
        cli = time.perf_counter() - start
        print(f"lumodb program: {records} records in {cli:.2f} s, {records / cli:,.0f} records/s "
              f"(dask takes {seconds / cli:.1f} times as long)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
