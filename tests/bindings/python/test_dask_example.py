# SPDX-License-Identifier: MIT
import csv
import importlib.util
import pathlib

import pytest

pytest.importorskip("dask.dataframe")

EXAMPLE = pathlib.Path(__file__).resolve().parents[3] / "examples" / "dask" / "barcodes.py"


def load_example():
    spec = importlib.util.spec_from_file_location("dask_barcodes", EXAMPLE)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


@pytest.mark.parametrize("scheduler", ["threads", "processes"])
def test_dask_example_writes_what_the_program_writes(tmp_path, convert, scheduler):
    example = load_example()
    source = tmp_path / "big.csv"
    example.generate(source, 3000)
    with open(source, "a", encoding="ascii") as f:  # records the encoder refuses, and an empty one
        f.write("3001,59012341234X\n3002,\n3003,0123\n")
    target = tmp_path / "dask-out.csv"
    # A small block size makes several partitions of the small file.
    example.encode_file(source, target, "EAN", "E13-0.BHA", scheduler, blocksize="16KB")

    with open(source, newline="") as f:
        records = list(csv.reader(f))[1:]
    expected = convert(records, "E13-0.BHA", field=2)
    with open(target, newline="") as f:
        rows = list(csv.reader(f))
    assert rows[0] == ["Id", "EAN", "BARCODE", "HUMAN"]
    assert rows[1:] == expected
    assert sum(1 for r in rows[1:] if r[2]) == 3000
