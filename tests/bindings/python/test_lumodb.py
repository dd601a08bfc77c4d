# SPDX-License-Identifier: MIT
import ast
import doctest
import inspect
import pathlib
import random
import subprocess

import pytest

import lumodb


def test_worked_example():
    assert lumodb.encode("E13-0.BHA", "590123412345") == ("5JabCDekLMNOPRl", "5901234123457")


def test_signatures_match_the_stub_and_the_examples_run():
    stub = ast.parse((pathlib.Path(__file__).parents[3] / "bindings/python/lumodb.pyi").read_text())
    functions = {n.name: [a.arg for a in n.args.args] for n in stub.body if isinstance(n, ast.FunctionDef)}
    public = {name for name in dir(lumodb) if not name.startswith("_")}
    typed = set(functions) | {n.name for n in stub.body if isinstance(n, ast.ClassDef)} | {
        n.target.id for n in stub.body if isinstance(n, ast.AnnAssign)}
    assert public <= typed, "not in lumodb.pyi"
    for name, parameters in functions.items():
        assert list(inspect.signature(getattr(lumodb, name)).parameters) == parameters, name
    assert lumodb.encode(topic="E13-0.A", message="590123412345")[1] == "5901234123457"
    # As "python3 -m doctest" or testmod run them: each docstring imports what it uses.
    failed, attempted = doctest.testmod(lumodb)
    assert failed == 0 and attempted >= 4


def test_flags_b_and_h_are_not_needed_for_both_results():
    assert lumodb.encode("E13-0.A", "590123412345") == lumodb.encode("E13-0.BHA", "590123412345")
    assert lumodb.encode("c39-0.A", "CODE39") == ("*CODE39W*", "CODE39W")


@pytest.mark.parametrize("topic, text, code, message", [
    ("E13-0.BH", "590123412345", 4,
     "Message does not include a check digit, add check digit not specified."),
    ("E13-0.BHA", "59012341234X", 205, "Message must contain digits 0-9 only."),
    ("C128-0.BH", "caf\u00e9", 1, "Cannot encode ASCII codes greater than 127."),
    ("HQR-0.BH", "+A123BJC5D6E71H", 9, "Check character does not match the data."),
    ("XYZ-0.BH", "1", lumodb.TOPIC_NOT_FOUND, "Symbology ID not found."),
    ("", "1", lumodb.TOPIC_NOT_FOUND, "Symbology ID not found."),
    # A Topic is checked as typed: what the library would read past is refused with the reason.
    ("c39-0.bha", "CODE39", lumodb.TOPIC_INVALID, "flags are upper case: B H I A (c39-0.BHA?)"),
    ("E13-Z.BH", "590123412345", lumodb.TOPIC_INVALID,
     "\"Z\" is not a format option of E13; it offers: 0 1"),
    ("C39-0.B" + "A" * 37, "X", lumodb.TOPIC_INVALID, "Topic is longer than 43 characters."),
    # GS1 data: the AI and the rule it breaks.
    ("GDM-0.B", "(01)09506000134352(17)271331", 3, "AI (17): month 13 does not exist"),
    ("E128-0.B", "(21)12345", 9, "AI (21) needs AI (01), (03) or (8006) in the same symbol"),
    # A 2-D code makes nothing of an empty message: an error, as it is a notice in a run.
    ("QR-0", "", 203, "Message is empty (i.e. zero length)."),
    ("GDM-0.A", "", 203, "Message is empty (i.e. zero length)."),
])
def test_errors_carry_code_and_text(topic, text, code, message):
    with pytest.raises(lumodb.EncodeError) as caught:
        lumodb.encode(topic, text)
    assert (caught.value.code, caught.value.text, str(caught.value)) == (code, message, message)
    assert isinstance(caught.value, ValueError)
    if not message.startswith("AI ("):
        assert lumodb.error_text(code, topic) == message


@pytest.mark.parametrize("topic, message, where", [
    ("QR-0", b"\xed\xa0\x80", "at byte 1 (0xED)"),  # a surrogate
    ("DM-0", b"abc\xe0\x80\x80", "at byte 4 (0xE0)"),  # an overlong form
    ("QR-H", "\u00e9t\u00e9 \udced\udca0\udc80", "at byte 7 (0xED)"),  # via surrogateescape
])
def test_malformed_utf8_is_named_with_its_byte(topic, message, where):
    with pytest.raises(lumodb.EncodeError) as caught:
        lumodb.encode(topic, message)
    assert caught.value.code == 206
    assert caught.value.text == f"Message contains invalid character: malformed UTF-8 {where}."
    # Bytes that are no UTF-8 at all (a Latin-1 file) are encoded as bytes, as before.
    assert lumodb.encode(topic, b"caf\xe9")[0]


def test_arguments_that_cannot_be_text():
    with pytest.raises(ValueError, match="NUL"):
        lumodb.encode("C39-0.BH", "AB\0CD")
    with pytest.raises(TypeError):
        lumodb.encode("C39-0.BH", 12345)
    with pytest.raises(TypeError):
        lumodb.encode(None, "1")


def test_str_is_utf8_and_bytes_pass_as_they_are():
    # "é" reaches the encoder as the two bytes of UTF-8; a Latin-1 file's one byte, given as
    # bytes or as the surrogate that "surrogateescape" decoding makes of it, is refused alike.
    for text in ("\u00e9", b"\xc3\xa9", b"\xe9", "\udce9"):
        with pytest.raises(lumodb.EncodeError) as caught:
            lumodb.encode("C39-0.BH", text)
        assert caught.value.code == 1
    assert lumodb.encode("C39-0.BH", b"AB") == lumodb.encode("C39-0.BH", "AB")
    with pytest.raises(lumodb.EncodeError) as caught:
        lumodb.encode("TELE-0.BH", "\u00e9")
    assert caught.value.code == 2


def test_symbologies_and_font_families_as_the_program_lists_them(program):
    listed = subprocess.run([program, "--list-codes"], capture_output=True, text=True,
                            check=True).stdout.splitlines()
    rows = lumodb.symbologies()
    assert [f"{r.code}\t{r.font_family}\t{r.name}" for r in rows] == listed
    assert rows[3] == lumodb.Symbology("E13", "EAN-13", "Lumo EAN")
    for topic, family in (("E13-0.BHA", "Lumo EAN"), ("c128", "Lumo Code 128"), ("PNET.B", "Lumo POSTNET"),
                          ("TELE", "Lumo Telepen"), ("Copy", ""), ("XYZ-0.B", None)):
        assert lumodb.font_family(topic) == family, topic


def generated_messages(rng, count):
    """Messages of every kind a symbology might be handed: digits of many lengths, printable
    ASCII with quotes and commas, UTF-8 letters, empty."""
    digits = "0123456789"
    printable = "".join(chr(c) for c in range(32, 127))
    messages = []
    for _ in range(count):
        kind = rng.randrange(6)
        if kind <= 2:
            length = rng.choice([0, 1, 2, 5, 6, 7, 7, 8, 10, 11, 11, 12, 12, 12, 13, 13, 14, 17, 18, 20])
            messages.append("".join(rng.choice(digits) for _ in range(length)))
        elif kind == 3:
            messages.append("".join(rng.choice(printable) for _ in range(rng.randrange(1, 30))))
        elif kind == 4:
            messages.append("".join(rng.choice("ABC-$/+%. 0123abc") for _ in range(rng.randrange(1, 12))))
        else:
            messages.append(rng.choice(["\u00e9t\u00e9", "12\u20ac", "(00)34012345000000001", "(01)0950110153000(17)271231"]))
    return messages


TOPICS = ["E13-0.BHA", "E13-0.BHI", "E8-0.BHA", "UA-0.BHA", "UE-0.BHA", "E135-0.BHA", "C39-0.BHA",
          "C39-1.BH", "C128-0.BH", "E128-0.BHA", "C93-0.BHA", "ITF-0.BHA", "CODA-A.BH", "MSI-1.BHA",
          "PLY-0.BHA", "PNET-0.BHA"]


@pytest.mark.parametrize("topic", TOPICS)
def test_same_results_as_the_command_line(topic, convert):
    # 16 Topics x 625 records: 10,000 generated records through both.
    rng = random.Random(topic)
    messages = generated_messages(rng, 625)
    rows = convert([[str(n), m] for n, m in enumerate(messages)], topic, field=2)
    assert len(rows) == len(messages)
    encoded = 0
    for (number, message, bar, human), expected in zip(rows, messages):
        assert message == expected
        try:
            result = lumodb.encode(topic, message)
            encoded += 1
        except lumodb.EncodeError:
            result = ("", "")  # the command line writes empty fields for a refused record
        assert result == (bar, human), f"record {number}: {message!r}"
    assert encoded > 0
