# SPDX-License-Identifier: MIT
import csv
import os
import subprocess

import pytest


@pytest.fixture(scope="session")
def program():
    path = os.environ.get("LUMODB_PROGRAM")
    if not path:
        pytest.fail("LUMODB_PROGRAM must name the lumodb program")
    return path


@pytest.fixture
def convert(program, tmp_path):
    """Runs the program over records (lists of fields) with a Topic; returns its output rows."""

    def run(records, topic, field=1, encoding="utf-8"):
        source, target = tmp_path / "in.csv", tmp_path / "out.csv"
        with open(source, "w", newline="", encoding=encoding, errors="surrogateescape") as f:
            csv.writer(f, quoting=csv.QUOTE_ALL, lineterminator="\n").writerows(records)
        done = subprocess.run(
            [program, "--yes", "--separator=,", str(source), str(target), topic, str(field), "0"],
            capture_output=True)
        assert done.returncode in (0, 3), done.stderr
        with open(target, newline="", encoding=encoding, errors="surrogateescape") as f:
            return list(csv.reader(f))

    return run
