# SPDX-License-Identifier: MIT
"""The Calc add-in in a headless LibreOffice: a generated spreadsheet with the cell functions over
a column of messages, saved, opened again and recalculated, against the program's output; 2-D
symbols in cells printed to PDF and read back."""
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
def office(tmp_path_factory):
    """The office with a decoy lumodb module first on its Python path: the add-in must run the
    module it ships, never another version installed on the machine."""
    oxt = os.environ.get("LUMODB_CALC_ADDIN")
    if not oxt:
        pytest.fail("LUMODB_CALC_ADDIN must name lumodb.oxt")
    decoy = tmp_path_factory.mktemp("decoy")
    (decoy / "lumodb.py").write_text('__version__ = "decoy"\n'
                                     'def encode(topic, text):\n    return ("decoy", "decoy")\n')
    env = dict(os.environ, PYTHONPATH=str(decoy))
    if "LUMODB_FONT_DIR" in os.environ:  # the built fonts, as after scripts/install-fonts.sh
        fonts = tmp_path_factory.mktemp("fontconfig")
        (fonts / "fonts.conf").write_text(f"""<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <dir>{os.environ["LUMODB_FONT_DIR"]}</dir>
  <cachedir>{fonts / "cache"}</cachedir>
</fontconfig>
""")
        env["FONTCONFIG_FILE"] = str(fonts / "fonts.conf")
    office = Office(oxt, env)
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
                if message == "":
                    # Nothing to encode: empty results, the reason beside them.
                    assert (bar, human) == ("", ""), where
                    assert [c.getString() for c in cells] == ["", "", EMPTY], where
                elif refused:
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
            "B7": ('=BARCODEERROR("GDM";"(01)09506000134352(17)271331")', 0,
                   "AI (17): month 13 does not exist"),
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


def test_gs1_joins_cells_for_barcode(office):
    """GS1() joins AI and value pairs, a date cell as its AI's YYMMDD; GS1ERROR() says why a pair
    does not join, where GS1() shows #VALUE!."""
    document = office.new_sheet_document()
    try:
        sheet = document.Sheets.getByIndex(0)
        sheet.getCellRangeByName("A1").setString("09506000134352")
        sheet.getCellRangeByName("B1").setString("ABC(1")
        sheet.getCellRangeByName("C1").setValue(46752.0)  # a date cell: 2027-12-31
        not_a_date = "AI (17): '31/12/2027' is not a date: write 2027-12-31 or 271231"
        formulas = {
            "D1": ('=GS1("01";A1;"10";B1;"17";C1)', 0, "(01)09506000134352(10)ABC\\(1(17)271231"),
            "D2": ('=GS1("17";"2027-12-31";"11";DATE(2026;2;28))', 0, "(17)271231(11)260228"),
            "D3": ('=BARCODETEXT("GDM-0";GS1("01";A1;"17";C1))', 0,
                   "(01) 09506000134352 (17) 271231"),
            "D4": ('=GS1("17";"31/12/2027")', NO_VALUE, "#VALUE!"),
            "D5": ('=GS1ERROR("17";"31/12/2027")', 0, not_a_date),
            "D6": ('=GS1ERROR("01";A1;"17")', 0, "GS1 takes pairs: an AI, then its value"),
            "D7": ('=GS1ERROR(1;A1)', 0, "AI '1' is not 2 to 4 digits"),
            "D8": ('=GS1ERROR("01";A1;"10";E1)', 0, "AI (10): the value is 0 or an empty cell, "
                   "which Calc passes as 0; fill the cell, or write 0 as text"),
            "D10": ('=GS1ERROR("01";A1;"10";"")', 0, "AI (10): the value is empty"),
            "D9": ('=GS1ERROR("01";A1;"17";C1)', 0, ""),
        }
        for name, (formula, error, text) in formulas.items():
            cell = sheet.getCellRangeByName(name)
            cell.setFormula(formula)
            assert (cell.getError(), cell.getString()) == (error, text), formula
    finally:
        document.close(True)


def test_cells_that_give_no_code(office):
    """An empty cell or "" gives empty results with the reason; a number a spreadsheet rounded,
    typed or pasted as text in any of its forms, is refused with the reason (the program gives
    it a notice); a wrong Topic is told before an empty cell."""
    document = office.new_sheet_document()
    try:
        sheet = document.Sheets.getByIndex(0)
        rounded = ["5.90123E+11", "1E+017", "5E+11", "5.9e11", "-5.9E+11", "5,90123E+11"]
        for row, text in enumerate(rounded, start=1):
            sheet.getCellByPosition(0, row - 1).setString(text)
        cases = [('"C128-0";Z100', ("", "", EMPTY)), ('"C128-0";""', ("", "", EMPTY)),
                 ('"QR-0";Z100', ("", "", EMPTY)),
                 ('"XYZ";Z100', ("#VALUE!", "#VALUE!", "Symbology ID not found."))]
        for row, text in enumerate(rounded, start=1):
            reason = (f"the text {text} looks like a number rounded by a spreadsheet: enter the "
                      "code itself as text")
            cases.append((f'"C128-0";A{row}', ("#VALUE!", "#VALUE!", reason)))
        for arguments, expected in cases:
            got = []
            for column, function in enumerate(("BARCODE", "BARCODETEXT", "BARCODEERROR"), 1):
                cell = sheet.getCellByPosition(column, 0)
                cell.setFormula(f"={function}({arguments})")
                got.append(cell.getString())
            assert tuple(got) == expected, arguments
    finally:
        document.close(True)


def test_payment_joins_cells_for_barcode(office):
    """PAYMENT() builds a payment's payload from named cells, an empty cell an empty field;
    PAYMENTERROR() names the field that is wrong."""
    document = office.new_sheet_document()
    try:
        sheet = document.Sheets.getByIndex(0)
        sheet.getCellRangeByName("A1").setString("Red Cross of Belgium")
        sheet.getCellRangeByName("B1").setString("BE72 0000 0000 1616")
        sheet.getCellRangeByName("C1").setValue(12.5)
        payload = "BCD\n002\n1\nSCT\n\nRed Cross of Belgium\nBE72000000001616\nEUR12.5"
        formulas = {
            "D1": ('=PAYMENT("EPC-0";"name";A1;"iban";B1;"amount";C1;"text";E1)', 0, payload),
            "D2": ('=BARCODETEXT("EPC-0";PAYMENT("EPC-0";"name";A1;"iban";B1;"amount";C1))', 0,
                   payload.replace("\n", " ")),
            "D3": ('=PAYMENT("EPC-0";"name";A1;"iban";"BE73000000001616")', NO_VALUE, "#VALUE!"),
            "D4": ('=PAYMENTERROR("EPC-0";"name";A1;"iban";"BE73000000001616")', 0,
                   "IBAN: check digits do not match"),
            "D5": ('=PAYMENTERROR("EPC-0";"name";A1;"iban";B1;"amount";E1)', 0,
                   "amount: the value is 0 or an empty cell, which Calc passes as 0; leave the "
                   "pair out for a payment without an amount"),
            "D6": ('=PAYMENTERROR("EPC-0";"name";A1;"iban";B1)', 0, ""),
        }
        for name, (formula, error, text) in formulas.items():
            cell = sheet.getCellRangeByName(name)
            cell.setFormula(formula)
            assert (cell.getError(), cell.getString()) == (error, text), formula
    finally:
        document.close(True)


def program_version():
    done = subprocess.run([os.environ["LUMODB_PROGRAM"], "--version"], capture_output=True,
                          text=True, check=True)
    return done.stdout.split()[1]


# Topic -> the digits a complete message has where a lost leading zero changes the code
# (0: a code of free length, where a number is simply its digits).
DIGITS_TAKEN = {"C128-0": 0, "ITF-0": 0, "MSI-0": 0, "PNET-0": 0, "E13-0.A": 12, "E13-0.I": 13,
                "UA-0.A": 11, "ISBN-0": 10}
NOT_EXACT = ("a number cell cannot hold this number exactly: enter it as text, e.g. with a "
             "leading apostrophe")
EMPTY = "the cell is empty (a number cell holding 0 reads the same: enter a 0 to encode as text)"


def number_cells():
    """Numbers as a General cell holds them: integers of 1 to 20 digits, fractions, negative
    numbers, and codes that lost their leading zeros in a number cell."""
    rng = random.Random(23)
    integers = [rng.randrange(10 ** (n - 1), 10**n) for n in range(1, 21)]
    return integers + [0, 999999999999999, 10**15, 675548506635168000, 1.5, 0.25, 123456.789,
                       -7, -2.5, -590123412345, 590123412345, 5901234123457,
                       int("012345678905"), int("0036000291452"), int("03600029145"),
                       int("0306406152"), 9780306406157, 3064061527]


def test_number_cells_read_as_the_number_they_hold(office, tmp_path):
    """A number cell gives its exact whole number, or #VALUE! with the reason: never Calc's
    rounded E-notation, never a fraction's digits, never a code short of its leading zeros."""
    numbers = number_cells()
    document = office.new_sheet_document()
    try:
        sheet = document.Sheets.getByIndex(0)
        for row, number in enumerate(numbers):
            sheet.getCellByPosition(0, row).setValue(float(number))
        for topic, taken in DIGITS_TAKEN.items():
            messages, expected_error = [], []
            for number in numbers:
                exact = float(number) == int(number) and abs(number) < 10**15
                digits = str(abs(int(number)))
                messages.append(("-" if number < 0 else "") + digits)
                if number == 0:  # Calc gives an empty cell as 0: the two read alike
                    expected_error.append(EMPTY)
                elif not exact:
                    expected_error.append(NOT_EXACT)
                elif len(digits) < taken:
                    expected_error.append("leading zeros were lost")
                else:
                    expected_error.append(None)
            expected = program_results(os.environ["LUMODB_PROGRAM"], tmp_path, topic, messages)
            for row, number in enumerate(numbers):
                cells = []
                for column, function in enumerate(("BARCODE", "BARCODETEXT", "BARCODEERROR"), 1):
                    cell = sheet.getCellByPosition(column, row)
                    cell.setFormula(f'={function}("{topic}";A{row + 1})')
                    cells.append(cell)
                where = f"{topic} {number!r}"
                error = cells[2].getString()
                if expected_error[row] == EMPTY:
                    assert [c.getString() for c in cells] == ["", "", EMPTY], where
                elif expected_error[row] is not None:
                    assert expected_error[row] in error, where
                    assert [c.getString() for c in cells[:2]] == ["#VALUE!"] * 2, where
                elif expected[row] == ("", ""):  # the encoder refuses the digits themselves
                    assert error and "number cell" not in error, where
                else:
                    assert [c.getString() for c in cells] == [*expected[row], ""], where
    finally:
        document.close(True)


def test_version_is_the_shipped_module(office):
    document = office.new_sheet_document()
    try:
        cell = document.Sheets.getByIndex(0).getCellByPosition(0, 0)
        cell.setFormula("=LUMODBVERSION()")
        assert cell.getString() == program_version()
    finally:
        document.close(True)


def test_function_wizard_describes_the_functions(office):
    descriptions = office.create("com.sun.star.sheet.FunctionDescriptions")
    found = {}
    for i in range(descriptions.Count):
        d = {p.Name: p.Value for p in descriptions.getByIndex(i)}
        if d["Name"] in ("BARCODE", "BARCODETEXT", "BARCODEERROR", "LUMODBVERSION"):
            found[d["Name"]] = d
    assert sorted(found) == ["BARCODE", "BARCODEERROR", "BARCODETEXT", "LUMODBVERSION"]
    for name, d in found.items():
        assert d["Category"] == ADD_IN_CATEGORY
        assert d["Description"]
        arguments = [] if name == "LUMODBVERSION" else ["Topic", "Text"]
        assert [a.Name for a in d["Arguments"] or ()] == arguments
        assert all(a.Description for a in d["Arguments"] or ())


# A cell of every 2-D code: Topic, message, and what zxing-cpp reads from the symbol (GS1: the
# element string with GS after a field of variable length; Digital Link: the URI).
MATRIX_CELLS = [
    ("QR-0", "https://example.com/shelf/42", "https://example.com/shelf/42"),
    ("DM-0", "LOT 2026-12", "LOT 2026-12"),
    ("GDM-0", "(01)09506000134352(10)ABC123(17)271231", "010950600013435210ABC123\x1d17271231"),
    ("DLQR-0", "(01)09506000134352(17)271231", "https://id.gs1.org/01/09506000134352?17=271231"),
]
# Calc lays a cell's lines out in hundredths of a millimetre: at 18 pt a line of blocks is 1.27 mm,
# so the lines stack exactly, and the optimal row height holds them all.
MATRIX_SIZE = 18.0


def test_2d_cells_print_whole_symbols(office, tmp_path):
    """BARCODE() gives the 2-D string whole, lines and all; set in Lumo Matrix at 18 pt with
    wrapping on, in a row of optimal height, each cell prints a square symbol that reads as its
    message."""
    if "LUMODB_READ_SYMBOLS" not in os.environ:
        pytest.skip("no 2-D reader: the fonts are not built")
    document = office.new_sheet_document()
    try:
        sheet = document.Sheets.getByIndex(0)
        sheet.Columns.getByIndex(1).Width = 4000  # 40 mm, wider than the widest symbol
        for row, (topic, message, _) in enumerate(MATRIX_CELLS):
            sheet.getCellByPosition(0, row).setString(message)
            cell = sheet.getCellByPosition(1, row)
            cell.setFormula(f'=BARCODE("{topic}";A{row + 1})')
            bar = cell.getString()
            assert bar == program_results(os.environ["LUMODB_PROGRAM"], tmp_path, topic,
                                          [message])[0][0], topic
            cell.CharFontName = "Lumo Matrix"
            cell.CharHeight = MATRIX_SIZE
            cell.IsTextWrapped = True
        # A symbol from three cells, the expiry a date cell.
        row = len(MATRIX_CELLS) + 1
        sheet.getCellByPosition(0, row - 1).setString("09506000134352")
        sheet.getCellByPosition(2, row - 1).setString("AB12")
        sheet.getCellByPosition(3, row - 1).setValue(46752.0)
        cell = sheet.getCellByPosition(1, row - 1)
        cell.setFormula(f'=BARCODE("GDM-0";GS1("01";A{row};"10";C{row};"17";D{row}))')
        cell.CharFontName = "Lumo Matrix"
        cell.CharHeight = MATRIX_SIZE
        cell.IsTextWrapped = True
        sheet.Rows.OptimalHeight = True
        pdf = tmp_path / "cells.pdf"
        office.export_pdf(document, pdf)
    finally:
        document.close(True)
    subprocess.run(["gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=pbmraw", "-r300",
                    f"-sOutputFile={tmp_path}/page%d.pbm", str(pdf)], check=True)
    done = subprocess.run([os.environ["LUMODB_READ_SYMBOLS"],
                           *sorted(str(p) for p in tmp_path.glob("page*.pbm"))],
                          capture_output=True, text=True, check=True)
    symbols = [line.split("\t", 1) for line in done.stdout.split("\n")[:-1]]
    from_columns = "010950600013435210AB12\x1d17271231"
    assert sorted(text for _, text in symbols) == sorted(
        [text for _, _, text in MATRIX_CELLS] + [from_columns])
    for size, text in symbols:
        width, height = map(int, size.split("x"))
        assert abs(width - height) <= 1, (size, text)
