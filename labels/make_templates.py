#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Writes the Writer label templates: make_templates.py OUTPUT_DIR.

Each template is one sheet of labels as a table of fixed-size cells. Every cell shows the
BARCODE field in the "Bar code" character style and the HUMAN field under it; every cell after
the first starts with a next-record field, so one page takes as many records as it has cells.
The fields read the data source "lumodb-labels", table "labels", which lumodb-labels registers
for each run.
"""
import os
import sys
import time
import zipfile
from xml.sax.saxutils import quoteattr

DATABASE, TABLE = "lumodb-labels", "labels"

# name -> page size, margins, label cell, columns, rows, gap between columns (millimetres)
SHEETS = {
    "a4": dict(page=(210.0, 297.0), left=0.0, top=0.45, cell=(70.0, 42.3), columns=3, rows=7, gap=0.0),
    "letter": dict(page=(215.9, 279.4), left=4.7625, top=12.7, cell=(66.675, 25.4), columns=3,
                   rows=10, gap=3.175),
}

BAR_CODE_FONT = "Lumo EAN"   # lumodb-labels sets the family of each run's symbology
BAR_CODE_SIZE = "24pt"       # one module = 1/25 of the size: 4 dots at 300 dpi

NS = ('xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
      'xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" '
      'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
      'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
      'xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" '
      'xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" '
      'xmlns:ooow="http://openoffice.org/2004/writer" '
      'xmlns:loext="urn:org:documentfoundation:names:experimental:office:xmlns:loext:1.0" '
      'office:version="1.3"')


def styles(sheet):
    width, height = sheet["page"]
    table_width = sheet["columns"] * sheet["cell"][0] + (sheet["columns"] - 1) * sheet["gap"]
    right = width - sheet["left"] - table_width
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<office:document-styles {NS}>
 <office:font-face-decls>
  <style:font-face style:name={quoteattr(BAR_CODE_FONT)} svg:font-family={quoteattr(BAR_CODE_FONT)}/>
 </office:font-face-decls>
 <office:styles>
  <style:default-style style:family="paragraph">
   <style:paragraph-properties fo:margin-top="0mm" fo:margin-bottom="0mm"/>
   <style:text-properties fo:font-size="9pt" fo:language="en" fo:country="US"/>
  </style:default-style>
  <!-- Writer keeps a paragraph after the table: so small that it never starts another page. -->
  <style:style style:name="Sheet_20_end" style:display-name="Sheet end" style:family="paragraph">
   <style:paragraph-properties fo:line-height="0.1mm" fo:margin-top="0mm" fo:margin-bottom="0mm"/>
   <style:text-properties fo:font-size="1pt"/>
  </style:style>
  <style:style style:name="Label" style:family="paragraph">
   <style:paragraph-properties fo:text-align="center" fo:margin-top="0mm" fo:margin-bottom="0mm"/>
  </style:style>
  <!-- The bar code's paragraph: centred, never justified, never hyphenated, no space above or
       below, and single line spacing, so the bars keep their height. -->
  <style:style style:name="Bar_20_code_20_line" style:display-name="Bar code line" style:family="paragraph">
   <style:paragraph-properties fo:text-align="center" style:justify-single-word="false"
     fo:line-height="100%" fo:margin-top="0mm" fo:margin-bottom="0mm" fo:text-indent="0mm"/>
   <style:text-properties fo:hyphenate="false" fo:language="zxx" fo:country="none"/>
  </style:style>
  <!-- The bar code string: the bar code font, no language (so no hyphenation, spelling or
       autocorrection touches it), no kerning, no scaling, no spacing between characters. -->
  <style:style style:name="Bar_20_code" style:display-name="Bar code" style:family="text">
   <style:text-properties style:font-name={quoteattr(BAR_CODE_FONT)} fo:font-family={quoteattr(BAR_CODE_FONT)}
     fo:font-size="{BAR_CODE_SIZE}" fo:language="zxx" fo:country="none" fo:hyphenate="false"
     style:letter-kerning="false" fo:letter-spacing="normal" style:text-scale="100%"
     fo:font-weight="normal" fo:font-style="normal"/>
  </style:style>
 </office:styles>
 <office:automatic-styles>
  <style:page-layout style:name="Sheet">
   <style:page-layout-properties fo:page-width="{width}mm" fo:page-height="{height}mm"
     style:print-orientation="portrait" fo:margin-top="{sheet['top']}mm" fo:margin-bottom="0mm"
     fo:margin-left="{sheet['left']}mm" fo:margin-right="{max(right, 0):.4f}mm"/>
  </style:page-layout>
 </office:automatic-styles>
 <office:master-styles>
  <style:master-page style:name="Standard" style:page-layout-name="Sheet"/>
 </office:master-styles>
</office:document-styles>
"""


def field(column):
    return (f'<text:database-display text:database-name="{DATABASE}" text:table-name="{TABLE}" '
            f'text:table-type="table" text:column-name="{column}">&lt;{column}&gt;</text:database-display>')


NEXT = (f'<text:database-next text:database-name="{DATABASE}" text:table-name="{TABLE}" '
        f'text:table-type="table" text:condition="ooow:TRUE"/>')


def cell(first):
    return ('<table:table-cell table:style-name="Cell" office:value-type="string">'
            f'<text:p text:style-name="Bar_20_code_20_line">{"" if first else NEXT}'
            f'<text:span text:style-name="Bar_20_code">{field("BARCODE")}</text:span></text:p>'
            f'<text:p text:style-name="Label">{field("HUMAN")}</text:p>'
            '</table:table-cell>')


def content(sheet):
    columns = []
    for c in range(sheet["columns"]):
        if c:
            columns.append('<table:table-column table:style-name="Gap"/>' if sheet["gap"] else "")
        columns.append('<table:table-column table:style-name="Column"/>')
    rows = []
    first = True
    for _ in range(sheet["rows"]):
        cells = []
        for c in range(sheet["columns"]):
            if c and sheet["gap"]:
                cells.append('<table:table-cell table:style-name="Cell"><text:p/></table:table-cell>')
            cells.append(cell(first))
            first = False
        rows.append(f'<table:table-row table:style-name="Row">{"".join(cells)}</table:table-row>')
    label_width, label_height = sheet["cell"]
    table_width = sheet["columns"] * label_width + (sheet["columns"] - 1) * sheet["gap"]
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<office:document-content {NS}>
 <office:automatic-styles>
  <style:style style:name="Labels" style:family="table">
   <style:table-properties style:width="{table_width:.4f}mm" table:align="left" fo:margin-left="0mm"/>
  </style:style>
  <style:style style:name="Column" style:family="table-column">
   <style:table-column-properties style:column-width="{label_width}mm"/>
  </style:style>
  <style:style style:name="Gap" style:family="table-column">
   <style:table-column-properties style:column-width="{sheet['gap']}mm"/>
  </style:style>
  <style:style style:name="Row" style:family="table-row">
   <style:table-row-properties style:row-height="{label_height}mm" fo:keep-together="always"/>
  </style:style>
  <style:style style:name="Cell" style:family="table-cell">
   <style:table-cell-properties style:vertical-align="middle" fo:padding="1.5mm" fo:border="none"/>
  </style:style>
 </office:automatic-styles>
 <office:body>
  <office:text>
   <table:table table:name="Labels" table:style-name="Labels">{"".join(columns)}{"".join(rows)}</table:table>
   <text:p text:style-name="Sheet_20_end"/>
  </office:text>
 </office:body>
</office:document-content>
"""


MANIFEST = """<?xml version="1.0" encoding="UTF-8"?>
<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.3">
 <manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.text-template"/>
 <manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>
 <manifest:file-entry manifest:full-path="styles.xml" manifest:media-type="text/xml"/>
</manifest:manifest>
"""


def entry_time():
    """Every entry's time: SOURCE_DATE_EPOCH's, or the zip format's first day, so that a build
    makes the same bytes whenever it runs."""
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    stamp = time.gmtime(int(epoch)) if epoch and epoch.isdigit() else None
    return max(stamp[:6], (1980, 1, 1, 0, 0, 0)) if stamp else (1980, 1, 1, 0, 0, 0)


def write_template(path, sheet):
    when = entry_time()
    with zipfile.ZipFile(path, "w") as z:
        # The media type comes first and uncompressed, as the package format requires.
        z.writestr(zipfile.ZipInfo("mimetype", when),
                   "application/vnd.oasis.opendocument.text-template",
                   compress_type=zipfile.ZIP_STORED)
        for name, text in (("content.xml", content(sheet)), ("styles.xml", styles(sheet)),
                           ("META-INF/manifest.xml", MANIFEST)):
            entry = zipfile.ZipInfo(name, when)
            entry.external_attr = 0o644 << 16
            z.writestr(entry, text, compress_type=zipfile.ZIP_DEFLATED)


def main():
    for name, sheet in SHEETS.items():
        write_template(f"{sys.argv[1]}/lumodb-labels-{name}.ott", sheet)


if __name__ == "__main__":
    main()
