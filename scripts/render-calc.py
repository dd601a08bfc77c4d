#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Renders the README's worked Calc sheet, computed by the add-in in a headless LibreOffice and
set in the Lumo fonts of the build, to docs/calc-sheet.png: scripts/render-calc.py [BUILD_DIR]"""
import os
import pathlib
import subprocess
import sys
import tempfile

root = pathlib.Path(__file__).resolve().parent.parent
build = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else root / "build").resolve()
sys.path.insert(0, str(root / "tests/bindings/calc"))

ROWS = [  # message, Topic, bar code font
    ("590123412345", "E13-0.A", "Lumo EAN"),
    ("Lumo 2026", "C128-0", "Lumo Code 128"),
    ("(00)34012345000000000", "E128-0.A", "Lumo Code 128"),
    ("59012341234X", "E13-0.A", None),  # #VALUE!, left in a text font to be read
]


def main():
    with tempfile.TemporaryDirectory() as temp:
        conf = pathlib.Path(temp, "fonts.conf")
        conf.write_text(f"""<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <dir>{build / "fonts" / "truetype"}</dir>
  <cachedir>{temp}/cache</cachedir>
</fontconfig>
""")
        os.environ["FONTCONFIG_FILE"] = str(conf)
        from office import Office, _property
        office = Office(build / "bindings/calc/lumodb.oxt")
        try:
            document = office.new_sheet_document()
            sheet = document.Sheets.getByIndex(0)
            for column, title in enumerate(("Text", "BARCODE", "BARCODETEXT", "BARCODEERROR")):
                cell = sheet.getCellByPosition(column, 0)
                cell.setString(title)
                cell.CharWeight = 150.0
            for row, (text, topic, font) in enumerate(ROWS, start=2):
                sheet.getCellRangeByName(f"A{row}").setString(text)
                for column, function in zip("BCD", ("BARCODE", "BARCODETEXT", "BARCODEERROR")):
                    sheet.getCellRangeByName(f"{column}{row}").setFormula(
                        f'={function}("{topic}";A{row})')
                if font:
                    bar = sheet.getCellRangeByName(f"B{row}")
                    bar.CharFontName = font
                    bar.CharHeight = 24.0
                sheet.Rows.getByIndex(row - 1).Height = 1100
            for column, width in enumerate((4800, 8000, 5000, 6600)):
                sheet.Columns.getByIndex(column).Width = width
            page = document.StyleFamilies.getByName("PageStyles").getByName(sheet.PageStyle)
            page.IsLandscape, page.Width, page.Height = True, 29700, 21000
            page.HeaderIsOn = page.FooterIsOn = False
            pdf = pathlib.Path(temp, "sheet.pdf")
            document.storeToURL(pdf.as_uri(), (_property("FilterName", "calc_pdf_Export"),))
            document.close(True)
        finally:
            office.close()
        # The used cells sit at the top left of the printed page.
        subprocess.run(["pdftoppm", "-png", "-r", "110", "-f", "1", "-l", "1", "-x", "70", "-y",
                        "70", "-W", "1160", "-H", "280", "-singlefile", str(pdf),
                        str(root / "docs/calc-sheet")], check=True)
    print("docs/calc-sheet.png")


if __name__ == "__main__":
    main()
