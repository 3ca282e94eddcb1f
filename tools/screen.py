"""The look every screen shares: the canvas layers the generators stack their UI in, the colours of
panels, dialog boxes and backdrops, and the ink a label takes on its background."""

# Canvas sort orders, back to front. A dialog or a loading label carries a canvas of its own that
# overrides the sorting (layer()), so it lies over every panel wherever its scene places it.
SCREEN = 0       # a scene's own screen: the menu, a level grid, the level scene's top bar
PAINT_ROWS = 1   # the menu's paint rows, each a canvas of its own since a row copies itself anew
PAINT_MARKS = 2  # the selection marks and locks over the paint rows
FREE_RIDE = 5    # the free-ride map's buttons and the driven vehicle's panel
MACHINE = 10     # a machine's control panels
LEVEL = 12       # a level's task panel and its own buttons
DIALOG = 20      # the menu's purchase messages, settings and the colour shop's message
FINISH = 30      # a level's finish panel, the garage menu
POPUP = 40       # the popups of the popup host
RATING = 50      # the rating window (resources/prefabs/RatingWindow.json, written by hand)
LOADING = 60     # loading and wait labels, shown by the buttons of any of the above

PANEL = [0.08, 0.10, 0.12, 0.75]  # a panel over the game
BOX = [0.08, 0.10, 0.12, 1]       # a dialog's box: nothing behind it reads through
DIM = [0.0, 0.0, 0.0, 0.6]        # the backdrop behind a dialog or a loading label
SHADE = [0.06, 0.07, 0.09, 0.94]  # the backdrop of a message that clears the screen's buttons away
DARK_INK = [0.05, 0.05, 0.05, 1]
WHITE_INK = [1, 1, 1, 1]


def layer(order):
    """The canvas of a dialog or overlay: its own place in the stack, whatever canvas holds it."""
    return {'type': 'Canvas', 'sortOrder': order, 'overrideSorting': True}


def rgba(colour):
    if isinstance(colour, str):
        h = colour.lstrip('#')
        c = [int(h[i:i + 2], 16) / 255 for i in range(0, len(h), 2)]
    else:
        c = list(colour)
    return c + [1] * (4 - len(c))


def luminance(colour):
    """Relative luminance of an sRGB colour, as the readability guidelines define it."""
    def linear(v):
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(v) for v in rgba(colour)[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def ink(background):
    """Dark or white, whichever reads better on an opaque background."""
    return DARK_INK if contrast(DARK_INK, background) >= contrast(WHITE_INK, background) else WHITE_INK
