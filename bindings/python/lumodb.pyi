# SPDX-License-Identifier: MIT
# Types of the lumodb module, for type checkers and editors (the module itself is compiled).
from typing import NamedTuple

__version__: str
TOPIC_NOT_FOUND: int
TOPIC_INVALID: int

class EncodeError(ValueError):
    code: int
    text: str

class Symbology(NamedTuple):
    code: str
    name: str
    font_family: str

def encode(topic: str | bytes, message: str | bytes) -> tuple[str, str]: ...
def error_text(code: int, topic: str | bytes) -> str: ...
def font_family(topic: str | bytes) -> str | None: ...
def symbologies() -> list[Symbology]: ...
