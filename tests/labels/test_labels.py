# SPDX-License-Identifier: MIT
"""lumodb-labels end to end: generated records, the program's joined output, the mail merge,
the PDF at 300 dpi through Ghostscript, and zbar reading every label."""
import csv
import importlib.machinery
import importlib.util
import os
import pathlib
import random
import subprocess

import pytest

BUILD = pathlib.Path(os.environ.get("LUMODB_BUILD_DIR", "build"))
COMMAND = BUILD / "labels" / "lumodb-labels"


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
    fontforge = pytest.importorskip("fontforge")
    labels = load_command()
    os.environ["FONTCONFIG_FILE"] = fonts_env["FONTCONFIG_FILE"]
    for family, text in (("Lumo EAN", "5JabCDekLMNOPRl"), ("Lumo Code 128", ">f9]7cRU;U?h2`BkLgNY#")):
        path = labels.font_file(family)
        font = fontforge.open(path)  # a second reader of the same advances
        expected = sum(font[ord(c)].width for c in text) / font.em * 24 * 25.4 / 72
        assert labels.Advances(path).width_mm(text, 24) == pytest.approx(expected), family
        font.close()
    with pytest.raises(labels.Failure, match="not installed"):
        labels.font_file("Lumo No Such Family")


@pytest.mark.parametrize("content, message", [
    ("Id,Name\n1,x\n", "no BARCODE field"),
    ("Id,BARCODE,HUMAN\n", "holds no records"),
])
def test_refuses_input_without_labels(tmp_path, fonts_env, content, message):
    data = tmp_path / "in.csv"
    data.write_text(content)
    done = subprocess.run([str(COMMAND), "--font=Lumo EAN", str(data), str(tmp_path / "o.pdf")],
                          env=fonts_env, capture_output=True, text=True)
    assert done.returncode == 1 and message in done.stderr
    assert not (tmp_path / "o.pdf").exists()
