# SPDX-License-Identifier: MIT
"""The 2-D sizes the docs recommend, per application: a record of every 2-D code through a real
mail merge (lumodb-labels) and through a Calc sheet, each to PDF. In the PDF every row of blocks
must follow the last and every block its neighbour exactly one block (a fifth of the size) on,
and at the row's printer resolution zxing-cpp must read every symbol as its record. A size the
docs advise against is a row too, to show that the measure tells."""
import csv
import os
import re
import subprocess
import zlib
from xml.sax.saxutils import escape

import pytest

from test_labels import BUILD, COMMAND, MATRIX_RECORDS, convert, fonts_env  # noqa: F401

BLOCK_PER_EM = 0.2  # a block of Lumo Matrix is a fifth of the size, wide and high


def matrix_records(tmp_path):
    """The header and one record per 2-D code, as the program writes them."""
    rows = []
    for number, (topic, message, _) in enumerate(MATRIX_RECORDS, 1):
        folder = tmp_path / f"record{number}"
        folder.mkdir()
        with open(convert(folder, [[str(number), message]], topic), newline="",
                  encoding="utf-8") as f:
            header, *records = csv.reader(f)
        rows += records
    return header, rows


def matrix_lines(pdf):
    """Each run of Lumo Matrix characters that the PDF places: (page, y, [x of each character]),
    the page being the number of the content stream, x and y in points."""
    data = pdf.read_bytes()
    fonts = {m.group(1) for m in re.finditer(
        rb"(\d+) 0 obj\s*<<[^>]*?/BaseFont\s*/[A-Z]{6}\+LumoMatrix", data)}
    names = {m.group(1).decode() for m in re.finditer(rb"/(F\d+)\s+(\d+) 0 R", data)
             if m.group(2) in fonts}
    assert names, "no Lumo Matrix font in the PDF"
    lines = []
    for page, stream in enumerate(re.finditer(rb"stream\r?\n(.*?)endstream", data, re.S)):
        try:
            text = zlib.decompress(stream.group(1)).decode("latin-1")
        except zlib.error:
            continue
        for m in re.finditer(r"([-\d.]+) ([-\d.]+) Td /(F\d+) ([\d.]+) Tf\s*"
                             r"(\[.*?\]TJ|<[0-9A-Fa-f]*>Tj)", text):
            if m.group(3) not in names:
                continue
            x, y, size = float(m.group(1)), float(m.group(2)), float(m.group(4))
            xs = []
            lines.append((page, y, xs))
            for token in re.findall(r"<[0-9A-Fa-f]*>|-?[\d.]+", m.group(5)):
                if token.startswith("<"):
                    for _ in range((len(token) - 2) // 2):
                        xs.append(x)
                        x += BLOCK_PER_EM * size
                else:  # an adjustment in thousandths of the size, against the advance
                    x -= float(token) * size / 1000
    return lines


def pitches(lines, block):
    """The distances between neighbouring blocks across, and between the lines of a symbol (its
    lines start at one x; lines over 1.5 blocks apart belong to another label)."""
    across = {round(b - a, 3) for _, _, xs in lines for a, b in zip(xs, xs[1:])}
    symbols = {}
    for page, y, xs in lines:
        symbols.setdefault((page, round(xs[0], 3)), []).append(y)
    down = {round(b - a, 3) for ys in symbols.values() for a, b in zip(sorted(ys), sorted(ys)[1:])}
    return {p for p in across | down if p < 1.5 * block}


def merge(tmp_path, header, rows, size, env):
    data = tmp_path / "labels.csv"
    with open(data, "w", newline="", encoding="utf-8") as f:
        csv.writer(f, lineterminator="\n").writerows([header] + rows)
    pdf = tmp_path / "labels.pdf"
    done = subprocess.run([str(COMMAND), "--font=Lumo Matrix", f"--size={size:g}", str(data),
                           str(pdf)], env=env, capture_output=True, text=True, timeout=600)
    assert done.returncode == 0, done.stderr
    return pdf


def calc_sheet(tmp_path, header, rows, size, env):
    """The symbols in cells of a sheet, one a row with an empty row between, wrap text on,
    optimal row heights, the column wider than the widest symbol; printed to PDF."""
    column = header.index("BARCODE")
    symbols = [r[column].split("\n") for r in rows]
    width_mm = max(len(line) for s in symbols for line in s) * BLOCK_PER_EM * size * 25.4 / 72
    cells = "".join(
        '<table:table-row table:style-name="ro"><table:table-cell table:style-name="ce" '
        'office:value-type="string">' + "".join(f"<text:p>{escape(line)}</text:p>" for line in s) +
        '</table:table-cell></table:table-row><table:table-row table:style-name="ro">'
        '<table:table-cell/></table:table-row>' for s in symbols)
    sheet = tmp_path / "sheet.fods"
    sheet.write_text(f"""<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" office:version="1.3"
 office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:font-face-decls><style:font-face style:name="Lumo Matrix" svg:font-family="'Lumo Matrix'"/>
</office:font-face-decls>
<office:automatic-styles>
<style:style style:name="co" style:family="table-column"><style:table-column-properties
 style:column-width="{width_mm + 5:.1f}mm"/></style:style>
<style:style style:name="ro" style:family="table-row"><style:table-row-properties
 style:use-optimal-row-height="true"/></style:style>
<style:style style:name="ce" style:family="table-cell"><style:table-cell-properties
 fo:wrap-option="wrap"/><style:text-properties style:font-name="Lumo Matrix"
 fo:font-size="{size:g}pt"/></style:style>
</office:automatic-styles>
<office:body><office:spreadsheet><table:table table:name="Symbols">
<table:table-column table:style-name="co"/>{cells}</table:table></office:spreadsheet></office:body>
</office:document>
""", encoding="utf-8")
    done = subprocess.run(["soffice", f"-env:UserInstallation={(tmp_path / 'profile').as_uri()}",
                           "--headless", "--convert-to", "pdf", "--outdir", str(tmp_path),
                           str(sheet)], env=env, capture_output=True, text=True, timeout=600)
    pdf = tmp_path / "sheet.pdf"
    assert pdf.exists(), done.stdout + done.stderr
    return pdf


def read_symbols(pdf, folder, dpi):
    subprocess.run(["gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=pbmraw", f"-r{dpi}",
                    f"-sOutputFile={folder}/page%d.pbm", str(pdf)], check=True)
    done = subprocess.run([os.environ["LUMODB_READ_SYMBOLS"],
                           *sorted(str(p) for p in folder.glob("page*.pbm"))],
                          capture_output=True, text=True, check=True)
    return [line.split("\t", 1)[1] for line in done.stdout.split("\n")[:-1]]


# application, size in points, printer resolution, whether the size is recommended (the docs'
# table): a recommended size must stack exactly and scan; the last row must not stack.
SIZES = [
    ("writer", 6, 600, True),
    ("writer", 12, 300, True),
    ("writer", 18, 300, True),
    ("writer", 24, 300, True),
    ("calc", 18, 300, True),
    ("calc", 36, 300, True),
    ("calc", 12, 300, False),
]


@pytest.mark.parametrize("application, size, dpi, recommended", SIZES)
def test_recommended_2d_sizes_stack_exactly_and_scan(tmp_path, fonts_env, application, size,
                                                     dpi, recommended):
    header, rows = matrix_records(tmp_path)
    make = merge if application == "writer" else calc_sheet
    pdf = make(tmp_path, header, rows, size, fonts_env)
    block = BLOCK_PER_EM * size
    found = pitches(matrix_lines(pdf), block)
    if not recommended:
        assert found != {round(block, 3)}, found
        return
    assert found == {round(block, 3)}, f"blocks {block:g} pt apart expected, found {found}"
    read = read_symbols(pdf, tmp_path, dpi)
    assert sorted(read) == sorted(r[2] for r in MATRIX_RECORDS)
