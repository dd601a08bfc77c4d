# SPDX-License-Identifier: MIT
# Types of the lumodb module, for type checkers and editors (the module itself is compiled).
import datetime
from collections.abc import Iterable
from typing import NamedTuple

__version__: str
TOPIC_NOT_FOUND: int
TOPIC_INVALID: int
GS1_FIELDS_INVALID: int
NOT_GS1_TOPIC: int

class EncodeError(ValueError):
    code: int
    text: str

class Symbology(NamedTuple):
    code: str
    name: str
    font_family: str

def encode(topic: str | bytes, message: str | bytes) -> tuple[str, str]: ...
def join_gs1(pairs: Iterable[tuple[str | bytes, str | bytes | int | datetime.date]]) -> str: ...
def encode_gs1(
    topic: str | bytes, pairs: Iterable[tuple[str | bytes, str | bytes | int | datetime.date]]
) -> tuple[str, str]: ...
def join_payment(
    topic: str | bytes, pairs: Iterable[tuple[str | bytes, str | bytes | int | datetime.date]]
) -> str: ...
def error_text(code: int, topic: str | bytes) -> str: ...
def font_family(topic: str | bytes) -> str | None: ...
def symbologies() -> list[Symbology]: ...
