"""Where the desktop program's two windows lie, and the points that scripts click or look at.

The numbers are those of windows/start_window.cpp and windows/output_window.cpp. The start
window is "630x500+50+20" and the result window "560x640+60+30"; under Xvfb there is no window
manager, so a window's inside top-left corner lies exactly at its origin. Every point here is in
window coordinates (from that corner); `Window.on_screen` turns one into a screen position.

Nothing here needs more than the standard library, so that a test on a Wayland compositor can
use the titles and sizes too.
"""

from dataclasses import dataclass


@dataclass(frozen=True)
class Window:
    title: str
    size: tuple   # inside width and height
    origin: tuple  # the inside top-left corner on the screen, where the program puts it
    probe: tuple   # a point of the background that shows the window is drawn

    def on_screen(self, point):
        """A point of this window as a screen position."""
        return self.origin[0] + point[0], self.origin[1] + point[1]


# The start window's probe lies right of the result window's reach, and the result window's
# below the start window's, so that neither window can stand in for the other.
START = Window("Color System Transformation", (630, 500), (50, 20), (600, 230))
RESULT = Window("Result", (560, 640), (60, 30), (300, 600))

BACKGROUND = "#dafaee"  # both windows' background
FOREGROUND = "#0738db"  # labels' text, and the two-pixel ring of the widget with the focus


# --- The start window ----------------------------------------------------------------------

# The seven systems in the order of their radio buttons, and each button's left edge.
SYSTEMS = ("RGB", "CMY", "XYZ", "Yxy", "L*a*b*", "L*u*v*", "HSV")
RADIO_X = (30, 110, 190, 280, 360, 440, 520)
RADIO_Y = {"original": 90, "target": 170}  # "Original System", "Target System"

FIELD_X = 85
FIELD_Y = (300, 340, 380)  # the three value fields, top to bottom

OK_AT = (40, 220)   # "OK ?"
RUN_AT = (40, 430)


def button(top_left):
    """The point clicked on a push button whose top-left corner is `top_left`."""
    return top_left[0] + 20, top_left[1] + 14


def radio(group, system):
    """The point clicked on a radio button: group "original" or "target", system "HSV"."""
    return RADIO_X[SYSTEMS.index(system)] + 8, RADIO_Y[group] + 10


def field(row):
    """The point clicked in the value field of row 0, 1 or 2."""
    return FIELD_X + 30, FIELD_Y[row] + 12


OK = button(OK_AT)
RUN = button(RUN_AT)


# --- The result window ---------------------------------------------------------------------

RETRY_AT = (400, 590)
QUIT_AT = (480, 590)
RETRY = button(RETRY_AT)
QUIT = button(QUIT_AT)
RETRY_FOCUS = (RETRY_AT[0], RETRY[1])  # ReTry's left edge, where its focus ring shows
BLANK = (540, 250)  # a part of the result window with nothing on it


@dataclass(frozen=True)
class Swatch:
    """A canvas of 230 x 200 in its ground colour, the sample colour's rectangle from (30, 30)
    to (200, 170) of the canvas."""

    ground: str
    top_left: tuple

    size = (230, 200)
    rectangle = ((30, 30), (200, 170))

    def _at(self, x, y):
        return self.top_left[0] + x, self.top_left[1] + y

    @property
    def inside(self):
        """The middle of the canvas, well inside the rectangle."""
        return self._at(self.size[0] // 2, self.size[1] // 2)

    @property
    def corner(self):
        """The rectangle's first pixel in from its top-left corner."""
        return self._at(self.rectangle[0][0] + 1, self.rectangle[0][1] + 1)

    @property
    def margin(self):
        """A point of the ground between the canvas's corner and the rectangle."""
        return self._at(10, 10)


SWATCHES = (Swatch("#ffffff", (30, 290)), Swatch("#000000", (300, 290)))
