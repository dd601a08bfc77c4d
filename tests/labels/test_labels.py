# SPDX-License-Identifier: MIT
"""lumodb-labels end to end: generated records, the program's joined output, the mail merge,
the PDF at 300 dpi through Ghostscript, and zbar (zxing-cpp for the 2-D symbols) reading every
label; its checks before the office starts, and the office as its child (signals, runs at once,
a slow start)."""
import csv
import importlib.machinery
import importlib.util
import os
import pathlib
import random
import re
import shutil
import signal
import subprocess
import time
import zipfile
from xml.etree import ElementTree

import pytest

BUILD = pathlib.Path(os.environ.get("LUMODB_BUILD_DIR", "build"))
COMMAND = BUILD / "labels" / "lumodb-labels"
ODF_STYLE = "urn:oasis:names:tc:opendocument:xmlns:style:1.0"


def load_command():
    loader = importlib.machinery.SourceFileLoader("lumodb_labels", str(COMMAND))
    spec = importlib.util.spec_from_loader("lumodb_labels", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


@pytest.fixture(scope="module")
def fonts_env(tmp_path_factory):
    """Fontconfig that finds the built Lumo fonts, as after scripts/install-fonts.sh."""
    folder = tmp_path_factory.mktemp("fontconfig")
    (folder / "fonts.conf").write_text(f"""<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <dir>{(BUILD / "fonts" / "truetype").resolve()}</dir>
  <cachedir>{folder / "cache"}</cachedir>
</fontconfig>
""")
    return dict(os.environ, FONTCONFIG_FILE=str(folder / "fonts.conf"))


def convert(tmp_path, records, topic):
    """The program's joined output (--separator=,) of records with a header row."""
    source, target = tmp_path / "in.csv", tmp_path / "labels.csv"
    with open(source, "w", newline="", encoding="utf-8") as f:
        csv.writer(f, lineterminator="\n").writerows([["Id", "Message"]] + records)
    subprocess.run([str(BUILD / "cli" / "lumodb"), "--yes", "--separator=,", str(source),
                    str(target), topic, "2", "1"], check=True, capture_output=True)
    return target


def decoded(pdf, tmp_path):
    """Every symbol zbar reads on the PDF's pages rendered at 300 dpi, as (type, data)."""
    subprocess.run(["gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=pnggray", "-r300",
                    f"-sOutputFile={tmp_path}/page%d.png", str(pdf)], check=True)
    pages = sorted(str(p) for p in tmp_path.glob("page*.png"))
    done = subprocess.run(["zbarimg", "-q", *pages], capture_output=True, text=True)
    return [tuple(line.split(":", 1)) for line in done.stdout.splitlines()]


def test_every_ean13_label_scans(tmp_path, fonts_env):
    rng = random.Random(30)
    messages = ["".join(rng.choice("0123456789") for _ in range(12)) for _ in range(30)]
    data = convert(tmp_path, [[str(i), m] for i, m in enumerate(messages, 1)], "E13-0.BHA")
    pdf = tmp_path / "labels.pdf"
    done = subprocess.run([str(COMMAND), "--topic=E13-0.BHA", str(data), str(pdf)], env=fonts_env,
                          capture_output=True, text=True, timeout=600)
    assert done.returncode == 0, done.stderr
    assert "wider" not in done.stderr
    with open(data, newline="", encoding="utf-8") as f:
        expected = sorted(row["HUMAN"] for row in csv.DictReader(f))
    symbols = decoded(pdf, tmp_path)
    # Each record once: 21 labels on the first A4 page, 9 on the second, no repeats.
    assert sorted(d for t, d in symbols if t == "EAN-13") == expected
    assert len(symbols) == 30


# A record of every 2-D code: Topic, message, and what zxing-cpp reads from the symbol (GS1: the
# element string with GS after a field of variable length; Digital Link: the URI).
MATRIX_RECORDS = [
    ("QR-0.BH", "https://example.com/shelf/42", "https://example.com/shelf/42"),
    ("QR-H.BH", "LUMO 2026", "LUMO 2026"),
    ("DM-0.BH", "LOT 2026-12", "LOT 2026-12"),
    ("DM-R.BH", "Lumo DM", "Lumo DM"),
    ("GDM-0.BH", "(01)09506000134352(10)ABC123(17)271231",
     "010950600013435210ABC123\x1d17271231"),
    ("DLQR-0.BH", "(01)09506000134352(17)271231",
     "https://id.gs1.org/01/09506000134352?17=271231"),
    ("DLQR-0.BH", "https://example.com/01/09506000134352", "https://example.com/01/09506000134352"),
]
MODULE_DOTS = 10  # at 24 pt a module is 2.4 pt: 10 dots at 300 dpi


def read_matrix(pdf, folder):
    """Every 2-D symbol zxing-cpp reads on the PDF's pages at 300 dpi, as (width, height, text):
    the size in dots of the ink it was read from."""
    subprocess.run(["gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=pbmraw", "-r300",
                    f"-sOutputFile={folder}/page%d.pbm", str(pdf)], check=True)
    done = subprocess.run([os.environ["LUMODB_READ_SYMBOLS"],
                           *sorted(str(p) for p in folder.glob("page*.pbm"))],
                          capture_output=True, text=True, check=True)
    symbols = []
    for line in done.stdout.split("\n")[:-1]:  # not splitlines(): GS would end a line there
        size, text = line.split("\t", 1)
        symbols.append((*map(int, size.split("x")), text))
    return symbols


def test_every_2d_label_scans_whole_and_square(tmp_path, fonts_env):
    """Records of every 2-D code in one file, as the program writes them (each bar code one
    quoted field holding line breaks), through one merge: each symbol reads as its record,
    square where its form is, a whole number of modules on each side (the line height equals
    the block height)."""
    rows = []
    for number, (topic, message, _) in enumerate(MATRIX_RECORDS, 1):
        folder = tmp_path / str(number)
        folder.mkdir()
        with open(convert(folder, [[str(number), message]], topic), newline="",
                  encoding="utf-8") as f:
            header, *records = csv.reader(f)
        assert "\n" in records[0][header.index("BARCODE")], topic
        rows += records
    data = tmp_path / "labels.csv"
    with open(data, "w", newline="", encoding="utf-8") as f:
        csv.writer(f, lineterminator="\n").writerows([header] + rows)
    pdf = tmp_path / "labels.pdf"
    done = subprocess.run([str(COMMAND), "--topic=QR-0.BH", str(data), str(pdf)], env=fonts_env,
                          capture_output=True, text=True, timeout=600)
    assert (done.returncode, done.stderr) == (0, f"lumodb-labels: {len(rows)} labels in {pdf}\n")
    symbols = read_matrix(pdf, tmp_path)
    assert sorted(text for _, _, text in symbols) == sorted(r[2] for r in MATRIX_RECORDS)
    rectangles = {r[2] for r in MATRIX_RECORDS if r[0].startswith("DM-R")}
    off = lambda dots: abs(dots - round(dots / MODULE_DOTS) * MODULE_DOTS)  # a dot of rounding
    for width, height, text in symbols:
        assert off(width) <= 1 and off(height) <= 1, (width, height, text)
        assert (abs(width - height) <= 1) != (text in rectangles), (width, height, text)


def test_letter_sheet_warns_of_a_bar_code_wider_than_its_cell(tmp_path, fonts_env):
    messages = [f"LUMO-{n:04d}" for n in range(1, 10)] + ["A MESSAGE FAR TOO LONG FOR ONE LABEL"]
    data = convert(tmp_path, [[str(i), m] for i, m in enumerate(messages, 1)], "C128-0.BH")
    pdf = tmp_path / "labels.pdf"
    done = subprocess.run([str(COMMAND), "--sheet=letter", "--font=Lumo Code 128", str(data),
                           str(pdf)], env=fonts_env, capture_output=True, text=True, timeout=600)
    assert done.returncode == 3, done.stderr
    warnings = [line for line in done.stderr.splitlines() if "wider than" in line]
    assert len(warnings) == 1 and "record 10:" in warnings[0]
    read = sorted(d for t, d in decoded(pdf, tmp_path) if t == "CODE-128")
    assert read == messages[:9]  # the wrapped one does not scan; the rest all do


def test_bar_code_width_from_the_font(fonts_env):
    """The glyph model's widths agree with the built fonts, read by a second reader."""
    fontforge = pytest.importorskip("fontforge")
    labels = load_command()
    fonts = BUILD / "fonts" / "truetype"
    for family, stem, text in (("Lumo EAN", "LumoEAN", "5JabCDekLMNOPRl"),
                               ("Lumo Code 128 Tall", "LumoCode128Tall", ">f9]7cRU;U?h2`BkLgNY#"),
                               ("Lumo Matrix", "LumoMatrix", "0F\n0FA90\n8C")):
        font = fontforge.open(str(fonts / f"{stem}-Regular.ttf"))
        lines = text.split("\n")  # a 2-D symbol: its widest line, its number of lines
        expected = max(sum(font[ord(c)].width for c in line) for line in lines) / font.em * 24 * \
            25.4 / 72
        height = len(lines) * (font.hhea_ascent - font.hhea_descent) / font.em * 24 * 25.4 / 72
        metrics = labels.font_metrics(family)
        assert metrics.width_mm(text, 24) == pytest.approx(expected), family
        assert metrics.height_mm(text, 24) == pytest.approx(height), family
        font.close()
    assert labels.font_metrics("OCRA") is None  # not ours: not measured


@pytest.mark.parametrize("sheet, family, size, human, tall", [
    ("a4", "Lumo EAN", 24, True, False),
    ("a4", "Lumo EAN Tall", 24, True, False),
    ("a4", "Lumo EAN Tall", 36, True, True),
    ("letter", "Lumo EAN", 24, True, False),
    ("letter", "Lumo EAN Tall", 24, True, True),
    ("letter", "Lumo EAN Tall", 17, True, False),
    ("letter", "Lumo EAN Tall", 18, True, True),
    ("letter", "Lumo EAN Tall", 19, False, False),
])
def test_labels_taller_than_their_row_are_named(sheet, family, size, human, tall):
    labels = load_command()
    names = ["Id", "Message", "BARCODE"] + (["HUMAN"] if human else [])
    records = [[str(i), "", "5JabCDekLMNOPRl", "5901234123457"][:len(names)] for i in (1, 2, 3)]
    records.insert(1, ["9", "", "", ""][:len(names)])  # a refused record prints nothing
    warnings = labels.oversized(names, records, labels.font_metrics(family), size, sheet)
    assert [w.split(":")[0] for w in warnings] == (["records 1, 3-4"] if tall else [])


@pytest.mark.parametrize("sheet, human, wide, warning", [
    ("a4", False, False, None),
    ("a4", True, False, "the bar code with its text is 39.4 mm tall, taller than the 39.3 mm label "
                        "row: it would be cut off (a smaller --size)"),
    ("letter", False, False, "the bar code is 35.6 mm tall, taller than the 22.4 mm label row: it "
                             "would be cut off (a smaller --size or --sheet=a4)"),
    ("a4", False, True, "the bar code is 67.7 mm wide, wider than its 67.0 mm label cell: it would "
                        "wrap and not scan (a smaller --size, or a shorter message)"),
])
def test_2d_symbols_are_measured_by_their_widest_line_and_their_lines(sheet, human, wide,
                                                                     warning):
    """A symbol of 21 lines of 21 blocks (42 modules: 100.8 pt at 24 pt), one line 40 blocks
    wide when wide."""
    labels = load_command()
    lines = ["0" * 21] * 21
    if wide:
        lines[7] = "0" * 40
    names = ["Id", "BARCODE"] + (["HUMAN"] if human else [])
    record = ["1", "\n".join(lines), "(01) 09506000134352"][:len(names)]
    warnings = labels.oversized(names, [record], labels.font_metrics("Lumo Matrix"), 24, sheet)
    assert warnings == ([] if warning is None else [f"record 1: {warning}"])


@pytest.mark.parametrize("size, printed", [(None, 15), (24, 24)])
def test_imb_prints_at_the_size_its_bars_are_drawn_for(size, printed):
    """USPS's bar pitch and heights hold only near 15 pt; at that size the 65 bars are wider than
    either sheet's label cell, which no smaller size may mend."""
    labels = load_command()
    names, record = ["Id", "BARCODE"], ["1", "TFAD" * 16 + "F"]
    chosen, warnings = labels.choose_size(size, names, [record], labels.font_metrics("Lumo IMb"),
                                          "a4")
    assert chosen == printed
    assert len(warnings) == 1 and warnings[0].startswith("record 1: the bar code is ")
    assert warnings[0].endswith("(Lumo IMb keeps the postal service's dimensions only from 14 "
                                "to 16 pt: a template with wider labels, --template)")


def fake_soffice(tmp_path, script):
    """A soffice first on PATH that logs each start and then runs script."""
    folder = tmp_path / "fake-bin"
    folder.mkdir()
    (folder / "soffice").write_text(f"#!/bin/sh\necho started >> {folder}/starts\n{script}\n")
    (folder / "soffice").chmod(0o755)
    return folder, dict(PATH=f"{folder}:{os.environ['PATH']}")


def refused_template(tmp_path):
    """A Writer template whose bar code field is set in no "Bar code" style."""
    path = tmp_path / "plain.ott"
    with zipfile.ZipFile(BUILD / "labels" / "lumodb-labels-a4.ott") as source, \
            zipfile.ZipFile(path, "w") as target:
        for item in source.infolist():
            data = source.read(item)
            if item.filename in ("styles.xml", "content.xml"):
                data = data.replace(b"Bar_20_code", b"Plain").replace(b"Bar code", b"Plain")
            target.writestr(item, data)
    return path


@pytest.mark.parametrize("arguments, status, message", [
    (["--font=Lumo EAN", "--size=-5", "IN", "OUT"], 2, "--size must be a number of points"),
    (["--font=Lumo EAN", "--size=nan", "IN", "OUT"], 2, "--size must be a number of points"),
    (["--font=Lumo EAN", "--size=1e9", "IN", "OUT"], 2, "--size must be a number of points"),
    (["--font=Lumo EAN", "--sheet=a5", "IN", "OUT"], 2, "--sheet must be a4 or letter"),
    (["IN", "OUT"], 2, "give one of --topic and --font"),
    (["--font=Lumo EAN", "--frobnicate", "IN", "OUT"], 2, "unknown option --frobnicate"),
    (["--font=", "IN", "OUT"], 2, "--font needs a value, not an empty one"),
    (["--font=Lumo EAN", "--sheet", "", "IN", "OUT"], 2, "--sheet needs a value, not an empty"),
    (["--font=Lumo EAN", "--s=a4", "IN", "OUT"], 2, "--s is ambiguous: --sheet, --size"),
    (["--font=Lumo EAN", "--force=yes", "IN", "OUT"], 2, "--force takes no value"),
    (["--font=Lumo Matrix", "--size=7.2", "IN", "OUT"], 2, "multiples of 6 pt; the nearest is 6"),
    (["--font=Lumo Matrix", "--size=21", "IN", "OUT"], 2, "multiples of 6 pt; the nearest is 24"),
    (["--font=Lumo EAN", "UNCLOSED", "OUT"], 1, "UNCLOSED: line 3: the double quote opened in"),
    (["--font=Lumo EAN", "--force", "IN", "FIFO"], 1, "FIFO is not a regular file"),
    (["--font=Lumo EAN", "--force", "IN", "/dev/null"], 1, "/dev/null is not a regular file"),
    (["--font=Lumo EAN", "IN"], 2, "INPUT and OUTPUT expected"),
    (["--font=Lumo EAN", "MISSING", "OUT"], 1, "cannot read"),
    (["--font=Lumo EAN", "NOBAR", "OUT"], 1, "no BARCODE field"),
    (["--font=Lumo EAN", "EMPTY", "OUT"], 1, "holds no records"),
    (["--font=Lumo EAN", "IN", "IN"], 1, "is the input"),
    (["--topic=E13-0.BHA", "IN", "./IN"], 1, "is the input"),
    (["--font=Lumo EAN", "IN", "NO/SUCH/out.pdf"], 1, "does not exist"),
    (["--font=Lumo EAN", "IN", "."], 1, "is a folder"),
    (["--font=Lumo EAN", "IN", "TEXT"], 1, "exists and is not a PDF: give --force"),
    (["--font=Lumo EAN", "--template=PLAIN", "IN", "OUT"], 1, 'no character style "Bar code"'),
    (["--font=Lumo EAN", "--template=IN", "IN", "OUT"], 1, "not a Writer document"),
    (["--font=Lumo No Such Family", "IN", "OUT"], 1, "is not installed"),
    (["--topic=XYZ-0", "IN", "OUT"], 1, "unknown Topic code"),
    (["--font=Lumo EAN", "IN", "OUT"], 1, "TMPDIR"),
])
def test_arguments_are_checked_before_the_office_starts(tmp_path, fonts_env, arguments, status,
                                                        message):
    """Status and message of every refusal, with no LibreOffice started and the files as they
    were."""
    (tmp_path / "IN").write_bytes(b"Id,BARCODE,HUMAN\n1,5JabCDekLMNOPRl,5901234123457\n")
    (tmp_path / "TEXT").write_bytes(b"keep me\n")
    (tmp_path / "NOBAR").write_bytes(b"Id,Name\n1,x\n")
    (tmp_path / "EMPTY").write_bytes(b"Id,BARCODE,HUMAN\n")
    (tmp_path / "UNCLOSED").write_bytes(b'Id,BARCODE\n1,5JabCDekLMNOPRl\n2,"5JabCDekLMNOPRl\n3,x\n')
    os.mkfifo(tmp_path / "FIFO")
    refused_template(tmp_path).rename(tmp_path / "PLAIN")
    before = {p.name: p.read_bytes() for p in tmp_path.iterdir() if p.is_file()}
    fake, path = fake_soffice(tmp_path, "exit 1")
    env = dict(fonts_env, **path)
    if message == "TMPDIR":
        env["TMPDIR"] = str(tmp_path / "no-such-folder")
    done = subprocess.run([str(COMMAND.resolve()), *arguments], cwd=tmp_path, env=env,
                          capture_output=True, text=True, timeout=60)
    assert (done.returncode, message in done.stderr) == (status, True), done.stderr
    assert done.stderr.startswith("lumodb-labels: ") and "Traceback" not in done.stderr
    assert not (fake / "starts").exists(), "LibreOffice was started"
    after = {p.name: p.read_bytes() for p in tmp_path.iterdir() if p.is_file()}
    assert after == before


def test_a_templates_bar_code_style_is_guarded_in_the_runs_copy(tmp_path):
    """A template of the user's whose "Bar code" style allows hyphenation and has a language gets
    a copy in which the bar code text has neither, in the run's font and size."""
    labels = load_command()
    template = tmp_path / "hyphenated.ott"
    with zipfile.ZipFile(BUILD / "labels" / "lumodb-labels-letter.ott") as source, \
            zipfile.ZipFile(template, "w") as target:
        for item in source.infolist():
            data = source.read(item)
            if item.filename == "styles.xml":
                data = data.replace(b'fo:language="zxx" fo:country="none" fo:hyphenate="false"',
                                    b'fo:language="en" fo:country="US" fo:hyphenate="true"')
                assert data.count(b'fo:hyphenate="true"') == 1
            target.writestr(item, data)
    labels.check_template(template)
    office = labels.Office(tmp_path)
    try:
        office.start()
        labels.prepare_template(office, template, tmp_path / "copy.ott", "Lumo Code 128", 18.0,
                                True)
    finally:
        office.close()
    with zipfile.ZipFile(tmp_path / "copy.ott") as copy:
        styles = ElementTree.fromstring(copy.read("styles.xml"))
    style = next(s for s in styles.iter(f"{{{ODF_STYLE}}}style")
                 if s.get(f"{{{ODF_STYLE}}}display-name") == "Bar code")
    text = {k.split("}")[1]: v for k, v in style.find(f"{{{ODF_STYLE}}}text-properties").items()}
    # No language, so no hyphenation dictionary applies; hyphenation not asked for either.
    assert (text.get("hyphenate", "false"), text["language"]) == ("false", "zxx")
    assert (text["font-name"], text["font-size"]) == ("Lumo Code 128", "18pt")


def test_version_and_manual_page():
    # Answered with no LibreOffice to find and no display.
    bare = {"PATH": "", "LC_ALL": "C.UTF-8"}
    for option in ("--version", "-V", "--vers"):
        done = subprocess.run([str(COMMAND), option], capture_output=True, text=True, env=bare)
        assert done.returncode == 0 and re.fullmatch(r"lumodb-labels \d+\.\d+\.\d+\n",
                                                     done.stdout), option
    short = subprocess.run([str(COMMAND), "-h"], capture_output=True, text=True, env=bare)
    assert short.returncode == 0 and short.stdout.startswith("Usage: lumodb-labels")
    assert max(map(len, short.stdout.splitlines())) <= 80
    page = BUILD / "labels" / "lumodb-labels.1"
    warnings = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z",
                               str(page)], capture_output=True, text=True,
                              env=dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8"))
    assert warnings.stderr == ""
    text = subprocess.run(["man", "-l", str(page)], capture_output=True, text=True,
                          env=dict(os.environ, MANWIDTH="200", LC_ALL="C.UTF-8")).stdout
    help_text = subprocess.run([str(COMMAND), "--help"], capture_output=True, text=True).stdout
    for option in re.findall(r"^  (--[a-z]+)", help_text, re.M):
        assert re.search(rf"^ +{option}", text, re.M), option


def office_processes(marker):
    """The processes whose command line names marker (the run's own folder)."""
    found = []
    for entry in pathlib.Path("/proc").iterdir():
        if entry.name.isdigit():
            try:
                if marker.encode() in (entry / "cmdline").read_bytes():
                    found.append(int(entry.name))
            except OSError:
                pass
    return found


def run_labels(data, pdf, env, **kwargs):
    return subprocess.Popen([str(COMMAND), "--font=Lumo EAN", str(data), str(pdf)], env=env,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, **kwargs)


def ean_data(tmp_path, count, seed):
    rng = random.Random(seed)
    messages = ["".join(rng.choice("0123456789") for _ in range(12)) for _ in range(count)]
    folder = tmp_path / f"data{seed}"
    folder.mkdir()
    data = convert(folder, [[str(i), m] for i, m in enumerate(messages, 1)], "E13-0.BHA")
    with open(data, newline="", encoding="utf-8") as f:
        return data, sorted(row["HUMAN"] for row in csv.DictReader(f))


def test_a_signal_ends_the_office_and_leaves_nothing(tmp_path, fonts_env):
    # Enough labels that the office is still at work when the signal comes: with 30, a fast
    # machine had the PDF written within two seconds of the office's start.
    data, _ = ean_data(tmp_path, 300, 1)
    template_folder = BUILD / "labels"
    for number in (signal.SIGINT, signal.SIGTERM):
        temp = tmp_path / f"tmp{number}"
        temp.mkdir()
        pdf = tmp_path / f"labels{number}.pdf"
        run = run_labels(data, pdf, dict(fonts_env, TMPDIR=str(temp)))
        accept = pathlib.Path(f"/tmp/OSL_PIPE_{os.getuid()}_lumodb_labels_{run.pid}_1")
        deadline = time.monotonic() + 120
        while not accept.exists():
            assert time.monotonic() < deadline and run.poll() is None, "LibreOffice never listened"
            time.sleep(0.1)
        time.sleep(0.5)  # into the merge
        run.send_signal(number)
        _, stderr = run.communicate(timeout=60)
        assert run.returncode == 128 + number, stderr
        assert "nothing written" in stderr
        assert office_processes(str(temp)) == []
        assert list(temp.iterdir()) == [], "a temporary folder is left"
        assert not pdf.exists()
        assert list(template_folder.glob(".~lock*")) == []
    # SIGKILL leaves the run no time: its office still ends with it, and the next run in the
    # same TMPDIR removes the folder and the listening pipe it left.
    temp = tmp_path / "tmp-next"
    temp.mkdir()
    run = run_labels(data, tmp_path / "killed.pdf", dict(fonts_env, TMPDIR=str(temp)))
    accept = pathlib.Path(f"/tmp/OSL_PIPE_{os.getuid()}_lumodb_labels_{run.pid}_1")
    deadline = time.monotonic() + 120
    while not accept.exists():
        assert time.monotonic() < deadline and run.poll() is None, "LibreOffice never listened"
        time.sleep(0.1)
    run.kill()
    run.communicate(timeout=60)
    deadline = time.monotonic() + 10
    while office_processes(str(temp)):
        assert time.monotonic() < deadline, "LibreOffice outlived the killed run"
        time.sleep(0.1)
    left = list(temp.iterdir())
    assert len(left) == 1 and accept.exists()
    # The next run succeeds, and removes the named pipes its office held and what the dead run
    # left.
    pdf = tmp_path / "labels.pdf"
    small, expected = ean_data(tmp_path, 30, 2)
    run = run_labels(small, pdf, dict(fonts_env, TMPDIR=str(temp)))
    pipes = set()
    while run.poll() is None:
        pipes |= held_pipes(office_processes(str(temp)))
        time.sleep(0.2)
    _, stderr = run.communicate(timeout=600)
    assert run.returncode == 0, stderr
    assert sorted(d for t, d in decoded(pdf, tmp_path) if t == "EAN-13") == expected
    assert pipes and not [p for p in pipes if os.path.exists(p)]
    assert list(temp.iterdir()) == [] and not accept.exists()


def held_pipes(pids):
    """The Unix socket files in /tmp that these processes have open."""
    inodes = set()
    for pid in pids:
        try:
            inodes |= {os.readlink(fd) for fd in pathlib.Path(f"/proc/{pid}/fd").iterdir()}
        except OSError:
            pass
    sockets = pathlib.Path("/proc/net/unix").read_text().splitlines()[1:]
    return {f[7] for f in map(str.split, sockets)
            if len(f) > 7 and f[7].startswith("/tmp/") and f"socket:[{f[6]}]" in inodes}


def test_runs_at_once_all_succeed(tmp_path, fonts_env):
    jobs = []
    for seed in range(4):
        data, expected = ean_data(tmp_path, 1 if seed == 0 else 4, 10 + seed)
        pdf = tmp_path / f"labels{seed}.pdf"
        jobs.append((run_labels(data, pdf, fonts_env), pdf, expected))
    for run, pdf, expected in jobs:
        _, stderr = run.communicate(timeout=600)
        assert run.returncode == 0, stderr
        count = f"1 label in" if len(expected) == 1 else f"{len(expected)} labels in"
        assert stderr == f"lumodb-labels: {count} {pdf}\n"
        pages = tmp_path / pdf.stem
        pages.mkdir()
        assert sorted(d for t, d in decoded(pdf, pages) if t == "EAN-13") == expected


def test_an_office_slow_to_start_is_waited_for(tmp_path, fonts_env):
    """The first start fails at once, the second answers only after a while."""
    real = shutil.which("soffice")
    fake, path = fake_soffice(tmp_path, f'[ -e "$0.failed" ] || {{ touch "$0.failed"; exit 1; }}\n'
                                        f'sleep 8\nexec {real} "$@"')
    data, expected = ean_data(tmp_path, 3, 20)
    pdf = tmp_path / "labels.pdf"
    run = run_labels(data, pdf, dict(fonts_env, **path))
    _, stderr = run.communicate(timeout=600)
    assert run.returncode == 0, stderr
    assert (fake / "starts").read_text().count("started") == 2
    assert sorted(d for t, d in decoded(pdf, tmp_path) if t == "EAN-13") == expected


@pytest.mark.parametrize("epoch, stamp", [(None, (1980, 1, 1, 0, 0, 0)),
                                          ("1767225600", (2026, 1, 1, 0, 0, 0))])
def test_templates_carry_no_build_time(tmp_path, epoch, stamp):
    """Every zip entry of the templates has SOURCE_DATE_EPOCH's time, or the zip format's first
    day: two builds make the same bytes."""
    env = {k: v for k, v in os.environ.items() if k != "SOURCE_DATE_EPOCH"}
    if epoch:
        env["SOURCE_DATE_EPOCH"] = epoch
    script = pathlib.Path(__file__).resolve().parents[2] / "labels" / "make_templates.py"
    for folder in ("a", "b"):
        (tmp_path / folder).mkdir()
        subprocess.run(["/usr/bin/python3", str(script), str(tmp_path / folder)], env=env,
                       check=True)
    for name in ("lumodb-labels-a4.ott", "lumodb-labels-letter.ott"):
        with zipfile.ZipFile(tmp_path / "a" / name) as template:
            assert {e.date_time for e in template.infolist()} == {stamp}, name
            assert template.namelist()[0] == "mimetype"
        assert (tmp_path / "a" / name).read_bytes() == (tmp_path / "b" / name).read_bytes()
