# SPDX-License-Identifier: MIT
"""The Calc add-in in a headless LibreOffice: a generated spreadsheet with the cell functions over
a column of messages, saved, opened again and recalculated, against the program's output."""
import csv
import os
import random
import subprocess

import pytest

from office import Office

NO_VALUE = 519  # Calc's error code shown as #VALUE!
ADD_IN_CATEGORY = 11

def generated_columns():
    """Topic of the formulas -> the messages of its sheet's column A."""
    rng = random.Random(16)
    digits = lambda n: "".join(rng.choice("0123456789") for _ in range(n))
    printable = "".join(chr(c) for c in range(32, 127))
    return {
        "E13-0.A": [digits(12) for _ in range(40)] + ["59012341234X", "5901234123457", ""],
        "C128-0": ["".join(rng.choice(printable) for _ in range(rng.randrange(1, 25)))
                   for _ in range(40)] + ["caf\u00e9"],
        "E128-0.A": ["(00)" + digits(17) for _ in range(20)] + ["(00)3401234500000000"],
        "UA-0.A": [digits(11) for _ in range(10)],
        "C39-0.A": ["ABC-123", "lower", "$/+%"],
    }


@pytest.fixture(scope="module")
def office():
    oxt = os.environ.get("LUMODB_CALC_ADDIN")
    if not oxt:
        pytest.fail("LUMODB_CALC_ADDIN must name lumodb.oxt")
    office = Office(oxt)
    yield office
    office.close()


def program_results(program, tmp_path, topic, messages):
    """(bar, human) per message as the program writes them: empty for a refused record."""
    source, target = tmp_path / "in.csv", tmp_path / "out.csv"
    with open(source, "w", newline="", encoding="utf-8") as f:
        csv.writer(f, quoting=csv.QUOTE_ALL, lineterminator="\n").writerows([[m] for m in messages])
    with_flags = topic.replace(".", ".BH") if "." in topic else topic + ".BH"
    subprocess.run([program, "--yes", "--separator=,", str(source), str(target), with_flags, "1",
                    "0"], check=False, capture_output=True)
    with open(target, newline="", encoding="utf-8") as f:
        return [(row[1], row[2]) for row in csv.reader(f)]


def test_formulas_equal_the_program(office, tmp_path):
    columns = generated_columns()
    path = tmp_path / "labels.ods"
    document = office.new_sheet_document()
    for index, (topic, messages) in enumerate(columns.items()):
        if index >= document.Sheets.Count:
            document.Sheets.insertNewByName(f"S{index}", index)
        sheet = document.Sheets.getByIndex(index)
        for row, message in enumerate(messages, start=1):
            sheet.getCellByPosition(0, row - 1).setString(message)
            for column, function in enumerate(("BARCODE", "BARCODETEXT", "BARCODEERROR"), 1):
                sheet.getCellByPosition(column, row - 1).setFormula(
                    f'={function}("{topic}";A{row})')
    office.store(document, path)
    document.close(True)

    document = office.load(path)
    try:
        document.calculateAll()
        for index, (topic, messages) in enumerate(columns.items()):
            sheet = document.Sheets.getByIndex(index)
            expected = program_results(os.environ["LUMODB_PROGRAM"], tmp_path, topic, messages)
            assert len(expected) == len(messages)
            for row, (message, (bar, human)) in enumerate(zip(messages, expected)):
                cells = [sheet.getCellByPosition(c, row) for c in (1, 2, 3)]
                where = f"{topic} row {row + 1} {message!r}"
                refused = cells[2].getString() != ""
                if refused:
                    # The program writes empty fields for a refused record; Calc shows #VALUE!.
                    assert (bar, human) == ("", ""), where
                    for cell in cells[:2]:
                        assert (cell.getError(), cell.getString()) == (NO_VALUE, "#VALUE!"), where
                else:
                    assert [c.getString() for c in cells] == [bar, human, ""], where
                    assert bar or human or message == "", where
    finally:
        document.close(True)


def test_error_value_and_text(office):
    document = office.new_sheet_document()
    try:
        sheet = document.Sheets.getByIndex(0)
        sheet.getCellByPosition(0, 0).setString("590123412345")
        sheet.getCellByPosition(0, 1).setValue(590123412345.0)  # a number cell reads as its digits
        formulas = {
            "B1": ('=BARCODE("E13-0";A1)', NO_VALUE, "#VALUE!"),
            "B2": ('=BARCODETEXT("XYZ";A1)', NO_VALUE, "#VALUE!"),
            "B3": ('=BARCODEERROR("E13-0";A1)', 0,
                   "Message does not include a check digit, add check digit not specified."),
            "B4": ('=BARCODEERROR("XYZ";A1)', 0, "Symbology ID not found."),
            "B5": ('=BARCODE("E13-0.A";A2)', 0, "5JabCDekLMNOPRl"),
            "B6": ('=BARCODETEXT("E13-0.A";A1)', 0, "5901234123457"),
        }
        for name, (formula, error, text) in formulas.items():
            cell = sheet.getCellRangeByName(name)
            cell.setFormula(formula)
            assert (cell.getError(), cell.getString()) == (error, text), formula
        # A changed message recalculates.
        sheet.getCellByPosition(0, 1).setString("400638133393")
        assert sheet.getCellRangeByName("B5").getString() == "4AaGDibkNNNTNLl"
    finally:
        document.close(True)


def test_function_wizard_describes_the_functions(office):
    descriptions = office.create("com.sun.star.sheet.FunctionDescriptions")
    found = {}
    for i in range(descriptions.Count):
        d = {p.Name: p.Value for p in descriptions.getByIndex(i)}
        if d["Name"] in ("BARCODE", "BARCODETEXT", "BARCODEERROR"):
            found[d["Name"]] = d
    assert sorted(found) == ["BARCODE", "BARCODEERROR", "BARCODETEXT"]
    for d in found.values():
        assert d["Category"] == ADD_IN_CATEGORY
        assert d["Description"]
        assert [a.Name for a in d["Arguments"]] == ["Topic", "Text"]
        assert all(a.Description for a in d["Arguments"])
