#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Recalculation of 10,000 BARCODE cells in a headless LibreOffice with the add-in installed.

bench/calc_bench.py BUILD_DIR [CELLS]. Prints the time of a full recalculation (every formula
computed again) and per cell, with the typed Topic "E13-0.A" and the plain "E13.A", next to the
same recalculation of as many =LEN(A1) cells, which is Calc's own cost of a text formula.
"""
import pathlib
import random
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests/bindings/calc"))
from office import Office  # noqa: E402


def recalculation_seconds(document, repeat=5):
    times = []
    for _ in range(repeat):
        start = time.perf_counter()
        document.calculateAll()
        times.append(time.perf_counter() - start)
    return sorted(times)[repeat // 2]


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    cells = int(sys.argv[2]) if len(sys.argv) > 2 else 10_000
    rng = random.Random(1)
    office = Office(f"{build}/bindings/calc/lumodb.oxt")
    try:
        document = office.new_sheet_document()
        sheet = document.Sheets.getByIndex(0)
        messages = [["".join(rng.choice("0123456789") for _ in range(12))] for _ in range(cells)]
        sheet.getCellRangeByName(f"A1:A{cells}").setDataArray(messages)
        results = {}
        # An untimed round first: the first formulas timed would otherwise pay for warming the
        # add-in and Calc's interpreter (measured: 3 times slower whichever Topic came first).
        sheet.getCellRangeByName(f"B1:B{cells}").setFormulaArray(
            [[f'=BARCODE("E13.A";A{row})'] for row in range(1, cells + 1)])
        recalculation_seconds(document)
        # The typed Topic of the examples, the plain one, and Calc's own cost of a text formula.
        for name, formula in (("E13-0.A", '=BARCODE("E13-0.A";A{})'),
                              ("E13.A", '=BARCODE("E13.A";A{})'), ("LEN", "=LEN(A{})")):
            sheet.getCellRangeByName(f"B1:B{cells}").setFormulaArray(
                [[formula.format(row)] for row in range(1, cells + 1)])
            results[name] = recalculation_seconds(document)
            assert sheet.getCellByPosition(1, cells - 1).getError() == 0
        document.close(True)
    finally:
        office.close()
    for name, seconds in results.items():
        print(f"{name:<8} {cells} cells: {seconds:.3f} s, {seconds / cells * 1e6:.1f} us per cell")
    print(f"typed / plain Topic: {results['E13-0.A'] / results['E13.A']:.2f}")


if __name__ == "__main__":
    main()
