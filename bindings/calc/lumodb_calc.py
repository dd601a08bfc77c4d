# SPDX-License-Identifier: MIT
"""Calc cell functions BARCODE, BARCODETEXT, BARCODEERROR, GS1, GS1ERROR, PAYMENT, PAYMENTERROR
and LUMODBVERSION over
the lumodb Python module that the extension carries in its module folder."""
import functools
import glob
import importlib.util
import math
import os
import re

import unohelper
from org.lumodb.calc import XBarcodeFunctions

IMPLEMENTATION_NAME = "org.lumodb.calc.BarcodeFunctions"
# Calc keeps 15 significant digits of a number: a longer one has already lost digits.
EXACT_DIGITS = 15
# The families of codes of a fixed number of digits, where a lost leading zero changes the code.
FIXED_LENGTH_FAMILIES = ("Lumo EAN", "Lumo UPC", "OCRA")
NOT_EXACT = "a number cell cannot hold this number exactly: enter it as text, e.g. with a leading apostrophe"
# Calc hands an empty cell to an add-in as the number 0, so the two read alike.
EMPTY = "the cell is empty (a number cell holding 0 reads the same: enter a 0 to encode as text)"
LOGICAL = "the cell holds a logical value (TRUE or FALSE), not a code"
# A long number in scientific form, as a spreadsheet writes a rounded one in any locale:
# 5.90123E+11, 1E+017, 5,9e11, -5.9E+11.
ROUNDED = re.compile(r"[+-]?[0-9]+([.,][0-9]+)?[eE][+-]?[0-9]+")


class EmptyCell(Exception):
    """The cell gives nothing to encode: an empty result, the reason in BARCODEERROR."""


def _load_module():
    """The module this extension ships, by its path: never another version from sys.path. It is
    kept out of sys.modules so that nothing else in the office picks it up by accident."""
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "module")
    paths = glob.glob(os.path.join(glob.escape(folder), "lumodb*.so"))
    if len(paths) != 1:
        raise ImportError(f"the lumodb module is missing from {folder}")
    spec = importlib.util.spec_from_file_location("lumodb", paths[0])
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


lumodb = _load_module()


class CellError(ValueError):
    """Why a cell's value cannot be encoded; Calc shows #VALUE!, BARCODEERROR the text."""


@functools.lru_cache(maxsize=64)
def _digits_taken(topic):
    """How many digits a complete message of the Topic's code has, or 0 for a code of free
    length. Found by asking the encoder, so the flags count (EAN-13 takes 12 digits with A, 13
    with I). For the EAN/UPC codes it is the one length they accept; the ISBN and ISSN texts
    take the digits their human-readable text holds, as they ignore digits beyond that."""
    try:
        family = lumodb.font_family(topic)
    except Exception:
        return 0
    if family not in FIXED_LENGTH_FAMILIES:
        return 0
    lengths = {}
    for n in range(1, 21):
        try:
            lengths[n] = len(lumodb.encode(topic, "0" * n)[1])
        except Exception:
            pass
    if not lengths:
        return 0
    if family == "OCRA":
        return max(lengths.values())
    return min(lengths)


def _number_text(topic, value):
    """The exact decimal digits of a number cell, or CellError when they are not known."""
    if not math.isfinite(value) or value != math.floor(value) or abs(value) >= 10**EXACT_DIGITS:
        raise CellError(NOT_EXACT)
    text = str(abs(int(value)))
    taken = _digits_taken(topic)
    if len(text) < taken:
        raise CellError(f"the number cell holds {len(text)} digits where {topic} takes {taken}: "
                        "its leading zeros were lost; enter the code as text, e.g. with a leading "
                        'apostrophe, or as TEXT(cell;"' + "0" * taken + '")')
    return ("-" if value < 0 else "") + text


def _message(topic, value):
    """The text to encode from a cell's value: text as it is, a number as its exact digits.
    Nothing to encode (an empty cell, "") raises EmptyCell; a value that is no code CellError."""
    # A one-cell range arrives as a 1 x 1 table.
    while isinstance(value, tuple) and len(value) == 1:
        value = value[0]
    if value is None or value == "" or (isinstance(value, float) and value == 0.0):
        raise EmptyCell(EMPTY)
    if isinstance(value, bool):
        raise CellError(LOGICAL)
    if isinstance(value, str):
        if ROUNDED.fullmatch(value):
            raise CellError(f"the text {value} looks like a number rounded by a spreadsheet: "
                            "enter the code itself as text")
        return value
    if isinstance(value, (int, float)):
        return _number_text(topic, float(value))
    raise CellError("give one cell or one text, not a range")


def _encode(topic, value):
    try:
        message = _message(topic, value)
    except EmptyCell:
        _check_topic(topic)
        raise
    return lumodb.encode(topic, message)


def _check_topic(topic):
    """A wrong Topic is told before an empty cell, as it is before any message."""
    try:
        lumodb.encode(topic, "")
    except lumodb.EncodeError as error:
        if error.code in (lumodb.TOPIC_NOT_FOUND, lumodb.TOPIC_INVALID):
            raise


def _gs1_text(value):
    """An AI or a value of GS1(): text as it is, a whole number (a date cell's serial) as its
    digits, any other number as its decimal text, which a date AI refuses with the reason."""
    while isinstance(value, tuple) and len(value) == 1:
        value = value[0]
    if value is None:
        return ""
    if isinstance(value, str):
        return value
    if isinstance(value, bool):
        value = float(value)
    if isinstance(value, (int, float)):
        if not math.isfinite(value) or abs(value) >= 10**EXACT_DIGITS:
            raise CellError(NOT_EXACT)
        return str(int(value)) if value == math.floor(value) else repr(float(value))
    raise CellError("give one cell or one text, not a range")


def _join_gs1(arguments):
    """The element string of GS1()'s arguments: AI, value, AI, value, ..."""
    if len(arguments) % 2:
        raise CellError("GS1 takes pairs: an AI, then its value")
    pairs = []
    for ai, value in zip(arguments[::2], arguments[1::2]):
        ai = _gs1_text(ai)
        # Calc hands an empty cell over as the number 0: never joined as a value.
        if isinstance(value, (int, float)) and not isinstance(value, bool) and value == 0:
            raise CellError(f"AI ({ai}): the value is 0 or an empty cell, which Calc passes as 0; "
                            "fill the cell, or write 0 as text")
        pairs.append((ai, _gs1_text(value)))
    return lumodb.join_gs1(pairs)


def _join_payment(topic, arguments):
    """The payload of PAYMENT()'s arguments: the Topic, then name, value, name, value, ..."""
    if len(arguments) % 2:
        raise CellError("PAYMENT takes pairs: a field name, then its value")
    pairs = []
    for name, value in zip(arguments[::2], arguments[1::2]):
        name = _gs1_text(name)
        # Calc hands an empty cell over as the number 0: an empty optional field, except for an
        # amount, where 0 is no amount a payment may carry.
        if isinstance(value, (int, float)) and not isinstance(value, bool) and value == 0:
            if name.lower() == "amount":
                raise CellError("amount: the value is 0 or an empty cell, which Calc passes as 0; "
                                "leave the pair out for a payment without an amount")
            continue
        pairs.append((name, _gs1_text(value)))
    return lumodb.join_payment(topic, pairs)


class BarcodeFunctions(unohelper.Base, XBarcodeFunctions):
    # An exception leaving a function becomes Calc's #VALUE!: an error never shows as a string.

    def __init__(self, context):
        pass

    def barcode(self, topic, text):
        try:
            return _encode(topic, text)[0]
        except EmptyCell:
            return ""

    def barcodeText(self, topic, text):
        try:
            return _encode(topic, text)[1]
        except EmptyCell:
            return ""

    def barcodeError(self, topic, text):
        try:
            _encode(topic, text)
        except EmptyCell as empty:
            return str(empty)
        except lumodb.EncodeError as error:
            return error.text
        except ValueError as error:  # the cell's value, or a NUL character in the text
            return str(error)
        return ""

    def gs1(self, pairs):
        return _join_gs1(pairs)

    def gs1Error(self, pairs):
        try:
            _join_gs1(pairs)
        except ValueError as error:  # EncodeError is one: its text is the reason
            return getattr(error, "text", str(error))
        return ""

    def payment(self, topic, pairs):
        return _join_payment(topic, pairs)

    def paymentError(self, topic, pairs):
        try:
            _join_payment(topic, pairs)
        except ValueError as error:  # EncodeError is one: its text is the reason
            return getattr(error, "text", str(error))
        return ""

    def lumodbVersion(self):
        return lumodb.__version__


g_ImplementationHelper = unohelper.ImplementationHelper()
g_ImplementationHelper.addImplementation(
    BarcodeFunctions, IMPLEMENTATION_NAME, (IMPLEMENTATION_NAME, "com.sun.star.sheet.AddIn"))
