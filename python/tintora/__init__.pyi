# Type stubs of the package tintora, for editors and type checkers.
import enum
from typing import Any, Literal, Sequence

import numpy
import numpy.typing

__version__: str

class System(enum.IntEnum):
    RGB = 1
    CMY = 2
    XYZ = 3
    YXY = 4
    LAB = 5
    LUV = 6
    HSV = 7
    LCH_AB = 8
    LCH_UV = 9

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
