# SPDX-License-Identifier: MIT
"""GS1 symbols from (AI, value) pairs, as the program builds them from several columns."""
import csv
import datetime
import subprocess

import pytest

import lumodb

GTIN = "09506000134352"


@pytest.mark.parametrize("expiry", [
    "271231", "2027-12-31", 46752, "46752", datetime.date(2027, 12, 31),
    datetime.datetime(2027, 12, 31)])
def test_every_form_of_a_date_joins_as_yymmdd(expiry):
    assert lumodb.join_gs1([("01", GTIN), ("10", "A(1"), ("17", expiry)]) == \
        "(01)09506000134352(10)A\\(1(17)271231"


@pytest.mark.parametrize("pairs, code, text", [
    ([("17", "31/12/2027")], lumodb.GS1_FIELDS_INVALID,
     "AI (17): '31/12/2027' is not a date: write 2027-12-31 or 271231"),
    ([("17", datetime.datetime(2027, 12, 31, 10, 30))], lumodb.GS1_FIELDS_INVALID,
     "AI (17): '2027-12-31 10:30:00' is not a date: write 2027-12-31 or 271231"),
    ([("7250", "31.12.1961")], lumodb.GS1_FIELDS_INVALID,
     "AI (7250): '31.12.1961' is not a date: write 2027-12-31 or 20271231"),
    ([("1", GTIN)], lumodb.GS1_FIELDS_INVALID, "AI '1' is not 2 to 4 digits"),
    ([], lumodb.GS1_FIELDS_INVALID, "no AI given"),
])
def test_pairs_that_do_not_join_raise_the_reason(pairs, code, text):
    for call in (lambda: lumodb.join_gs1(pairs), lambda: lumodb.encode_gs1("GDM-0", pairs)):
        with pytest.raises(lumodb.EncodeError) as caught:
            call()
        assert (caught.value.code, caught.value.text) == (code, text)


def test_arguments_that_are_no_pairs():
    with pytest.raises(TypeError, match=r"\(ai, value\)"):
        lumodb.join_gs1(["017"])
    with pytest.raises(TypeError, match="ai must be str or bytes"):
        lumodb.join_gs1([(1, "x")])
    with pytest.raises(ValueError, match="at most 48"):
        lumodb.join_gs1([("10", "A")] * 50)
    with pytest.raises(lumodb.EncodeError) as caught:
        lumodb.encode_gs1("E13-0", [("01", GTIN)])
    assert caught.value.code == lumodb.NOT_GS1_TOPIC


def test_same_symbols_as_the_command_line_from_columns(program, tmp_path):
    rows = [["GTIN", "Batch", "Expiry"], [GTIN, "AB1", "46752"], [GTIN, "X-2", "2028-02-29"]]
    source, target = tmp_path / "in.csv", tmp_path / "out.csv"
    with open(source, "w", newline="") as f:
        csv.writer(f, lineterminator="\n").writerows(rows)
    for topic in ("GDM-0.BH", "DLQR-0.BH", "E128-0.BH"):
        done = subprocess.run(
            [program, "--yes", "--separator=,", "--ai", "01=GTIN", "--ai", "10=Batch", "--ai",
             "17=3", str(source), str(target), topic, "-", "1"], capture_output=True)
        assert done.returncode == 0, done.stderr
        with open(target, newline="") as f:
            written = list(csv.reader(f))[1:]
        for row, (gtin, batch, expiry, bar, human) in zip(rows[1:], written):
            assert [gtin, batch, expiry] == row
            pairs = [("01", gtin), ("10", batch), ("17", expiry)]
            assert lumodb.encode_gs1(topic, pairs) == (bar, human), topic
            assert lumodb.encode(topic, lumodb.join_gs1(pairs)) == (bar, human)
