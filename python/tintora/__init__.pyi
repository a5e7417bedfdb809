# Type stubs of the package tintora, for editors and type checkers.
from typing import Any, Literal, Sequence

import numpy
import numpy.typing

__version__: str

class System:
    """The colour systems, numbered as tintora-convert numbers them (int(System.LAB) is 5)."""

    RGB: System
    CMY: System
    XYZ: System
    YXY: System
    LAB: System
    LUV: System
    HSV: System
    LCH_AB: System
    LCH_UV: System
    def __init__(self, value: int) -> None: ...
    def __int__(self) -> int: ...
    def __index__(self) -> int: ...
    @property
    def name(self) -> str: ...
    @property
    def value(self) -> int: ...

_Colours = numpy.typing.ArrayLike
_System = System | str

def convert(
    values: _Colours, source: _System, target: _System, *, threads: int | None = None
) -> numpy.typing.NDArray[numpy.float64]: ...
def in_range(values: _Colours, system: _System) -> numpy.typing.NDArray[numpy.bool_]: ...
def delta_e(
    a: _Colours,
    b: _Colours,
    method: Literal["cie76", "cie94", "ciede2000"] = "ciede2000",
    *,
    threads: int | None = None,
) -> numpy.typing.NDArray[numpy.float64]: ...
def dominant_wavelength(
    values: _Colours, system: _System, *, threads: int | None = None
) -> tuple[numpy.typing.NDArray[numpy.float64], numpy.typing.NDArray[numpy.float64]]: ...
def sample(
    values: _Colours, system: _System, *, threads: int | None = None
) -> numpy.typing.NDArray[numpy.uint8]: ...
def hex(
    values: _Colours, system: _System, *, threads: int | None = None
) -> str | numpy.typing.NDArray[numpy.str_]: ...
def parse_hex(texts: str | Sequence[Any] | numpy.typing.ArrayLike) -> numpy.typing.NDArray[numpy.uint8]: ...
