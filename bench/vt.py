"""A small model of an xterm-like terminal screen: enough of the escape sequences that
Trimwell and ncurses programs send to know which cells an update changed and what the
cheapest possible update for them would have cost."""

# DEC special graphics (ESC ( 0) as Unicode.
_DEC = dict(zip("`abcdefghijklmnopqrstuvwxyz{|}~",
                "◆▒␉␌␍␊°±␤␋┘┐┌└┼⎺⎻─⎼⎽├┤┴┬│≤≥π≠£·"))


class Pen:
    __slots__ = ("fg", "bg", "bold", "underline", "reverse", "blink", "dim")

    def __init__(self):
        self.fg = None  # None: the terminal's default; else 0-255
        self.bg = None
        self.bold = self.underline = self.reverse = self.blink = self.dim = False

    def key(self):
        return (self.fg, self.bg, self.bold, self.underline, self.reverse, self.blink, self.dim)

    def copy(self):
        p = Pen()
        p.fg, p.bg, p.bold, p.underline, p.reverse, p.blink, p.dim = self.key()
        return p


def full_sgr(key):
    """The one full colour change that sets a cell's look from nothing: ESC [ 0;...m."""
    fg, bg, bold, underline, reverse, blink, dim = key
    params = ["0"]
    if bold:
        params.append("1")
    if dim:
        params.append("2")
    if underline:
        params.append("4")
    if blink:
        params.append("5")
    if reverse:
        params.append("7")
    for colour, base, bright in ((fg, 30, 90), (bg, 40, 100)):
        if colour is None:
            continue
        if colour < 8:
            params.append(str(base + colour))
        elif colour < 16:
            params.append(str(bright + colour - 8))
        else:
            params.append("%d;5;%d" % (base + 8, colour))
    return "\x1b[" + ";".join(params) + "m"


class Screen:
    def __init__(self, cols=80, rows=25):
        self.cols, self.rows = cols, rows
        self.pen = Pen()
        blank = (" ", Pen().key())
        self.cells = [[blank] * cols for _ in range(rows)]
        self.x = self.y = 0
        self.wrap_pending = False
        self.top, self.bottom = 0, rows - 1
        self.g0_graphics = False
        self.saved = (0, 0)
        self._buf = b""
        self.last_char = " "

    # ---- the byte stream
    def feed(self, data):
        data = self._buf + data
        self._buf = b""
        i, n = 0, len(data)
        while i < n:
            b = data[i]
            if b == 0x1B:
                end = self._escape(data, i)
                if end is None:
                    self._buf = data[i:]
                    return
                i = end
            elif b < 0x20 or b == 0x7F:
                self._control(b)
                i += 1
            else:
                length = 1 if b < 0x80 else 2 if b < 0xE0 else 3 if b < 0xF0 else 4
                if i + length > n:
                    self._buf = data[i:]
                    return
                ch = data[i:i + length].decode("utf-8", "replace")
                if self.g0_graphics and ch in _DEC:
                    ch = _DEC[ch]
                self._put(ch)
                i += length

    def _control(self, b):
        if b == 0x0D:
            self.x = 0
            self.wrap_pending = False
        elif b == 0x0A or b == 0x0B or b == 0x0C:
            self._index()
        elif b == 0x08:
            self.wrap_pending = False
            self.x = max(0, self.x - 1)
        elif b == 0x09:
            self.x = min(self.cols - 1, (self.x // 8 + 1) * 8)

    def _escape(self, data, i):
        n = len(data)
        if i + 1 >= n:
            return None
        c = chr(data[i + 1])
        if c == "[":
            j = i + 2
            while j < n and not (0x40 <= data[j] <= 0x7E):
                j += 1
            if j >= n:
                return None
            self._csi(data[i + 2:j].decode("latin-1"), chr(data[j]))
            return j + 1
        if c == "]":  # OSC, to BEL or ST
            j = i + 2
            while j < n:
                if data[j] == 0x07:
                    return j + 1
                if data[j] == 0x1B and j + 1 < n and data[j + 1] == 0x5C:
                    return j + 2
                j += 1
            return None
        if c in "()*+":
            if i + 2 >= n:
                return None
            if c == "(":
                self.g0_graphics = chr(data[i + 2]) == "0"
            return i + 3
        if c == "7":
            self.saved = (self.x, self.y)
        elif c == "8":
            self.x, self.y = self.saved
            self.wrap_pending = False
        elif c == "D":
            self._index()
        elif c == "E":
            self.x = 0
            self._index()
        elif c == "M":
            self._reverse_index()
        elif c == "c":
            self.__init__(self.cols, self.rows)
        return i + 2

    def _params(self, text, default=1):
        out = []
        for part in text.split(";"):
            out.append(int(part) if part.isdigit() else None)
        return out

    def _p(self, params, k, default):
        v = params[k] if k < len(params) else None
        return default if v is None or v == 0 and default == 1 else v

    def _csi(self, text, final):
        if text.startswith("?") or text.startswith(">") or text.startswith("="):
            return  # private modes: nothing drawn
        params = self._params(text)
        p1 = self._p(params, 0, 1)
        if final in "Hf":
            self.y = min(self.rows - 1, self._p(params, 0, 1) - 1)
            self.x = min(self.cols - 1, self._p(params, 1, 1) - 1)
            self.wrap_pending = False
        elif final == "A":
            self.y = max(0, self.y - p1)
            self.wrap_pending = False
        elif final == "B" or final == "e":
            self.y = min(self.rows - 1, self.y + p1)
            self.wrap_pending = False
        elif final == "C" or final == "a":
            self.x = min(self.cols - 1, self.x + p1)
            self.wrap_pending = False
        elif final == "D":
            self.x = max(0, self.x - p1)
            self.wrap_pending = False
        elif final == "G" or final == "`":
            self.x = min(self.cols - 1, p1 - 1)
            self.wrap_pending = False
        elif final == "d":
            self.y = min(self.rows - 1, p1 - 1)
            self.wrap_pending = False
        elif final == "J":
            mode = params[0] or 0
            if mode == 0:
                self._erase(self.y, self.x, self.cols)
                for r in range(self.y + 1, self.rows):
                    self._erase(r, 0, self.cols)
            elif mode == 1:
                for r in range(0, self.y):
                    self._erase(r, 0, self.cols)
                self._erase(self.y, 0, self.x + 1)
            else:
                for r in range(self.rows):
                    self._erase(r, 0, self.cols)
        elif final == "K":
            mode = params[0] or 0
            if mode == 0:
                self._erase(self.y, self.x, self.cols)
            elif mode == 1:
                self._erase(self.y, 0, self.x + 1)
            else:
                self._erase(self.y, 0, self.cols)
        elif final == "X":
            self._erase(self.y, self.x, min(self.cols, self.x + p1))
        elif final == "b":
            for _ in range(p1):
                self._put(self.last_char)
        elif final == "m":
            self._sgr(params)
        elif final == "r":
            self.top = self._p(params, 0, 1) - 1
            self.bottom = min(self.rows, self._p(params, 1, self.rows)) - 1
            self.x = self.y = 0
        elif final == "L":
            for _ in range(p1):
                self._scroll_down(self.y, self.bottom)
        elif final == "M":
            for _ in range(p1):
                self._scroll_up(self.y, self.bottom)
        elif final == "S":
            for _ in range(p1):
                self._scroll_up(self.top, self.bottom)
        elif final == "T":
            for _ in range(p1):
                self._scroll_down(self.top, self.bottom)
        elif final == "P":
            row = self.cells[self.y]
            blank = (" ", self._blank_pen())
            del row[self.x:self.x + p1]
            row.extend([blank] * (self.cols - len(row)))
        elif final == "@":
            row = self.cells[self.y]
            blank = (" ", self._blank_pen())
            for _ in range(p1):
                row.insert(self.x, blank)
            del row[self.cols:]

    def _sgr(self, params):
        if not params or params == [None]:
            params = [0]
        k = 0
        p = self.pen
        while k < len(params):
            v = params[k] or 0
            if v == 0:
                self.pen = p = Pen()
            elif v == 1:
                p.bold = True
            elif v == 2:
                p.dim = True
            elif v == 4:
                p.underline = True
            elif v == 5:
                p.blink = True
            elif v == 7:
                p.reverse = True
            elif v == 22:
                p.bold = p.dim = False
            elif v == 24:
                p.underline = False
            elif v == 25:
                p.blink = False
            elif v == 27:
                p.reverse = False
            elif 30 <= v <= 37:
                p.fg = v - 30
            elif 40 <= v <= 47:
                p.bg = v - 40
            elif 90 <= v <= 97:
                p.fg = v - 90 + 8
            elif 100 <= v <= 107:
                p.bg = v - 100 + 8
            elif v == 39:
                p.fg = None
            elif v == 49:
                p.bg = None
            elif v in (38, 48) and k + 2 < len(params) and params[k + 1] == 5:
                colour = params[k + 2] or 0
                if v == 38:
                    p.fg = colour
                else:
                    p.bg = colour
                k += 2
            k += 1

    def _blank_pen(self):
        # Erasing uses the current background colour only.
        p = Pen()
        p.bg = self.pen.bg
        return p.key()

    def _erase(self, row, start, end):
        blank = (" ", self._blank_pen())
        for c in range(start, end):
            self.cells[row][c] = blank
        self.wrap_pending = False

    def _put(self, ch):
        if self.wrap_pending:
            self.x = 0
            self._index()
            self.wrap_pending = False
        self.cells[self.y][self.x] = (ch, self.pen.key())
        self.last_char = ch
        if self.x == self.cols - 1:
            self.wrap_pending = True
        else:
            self.x += 1

    def _index(self):
        self.wrap_pending = False
        if self.y == self.bottom:
            self._scroll_up(self.top, self.bottom)
        elif self.y < self.rows - 1:
            self.y += 1

    def _reverse_index(self):
        if self.y == self.top:
            self._scroll_down(self.top, self.bottom)
        elif self.y > 0:
            self.y -= 1

    def _scroll_up(self, top, bottom):
        del self.cells[top]
        self.cells.insert(bottom, [(" ", self._blank_pen())] * self.cols)

    def _scroll_down(self, top, bottom):
        del self.cells[bottom]
        self.cells.insert(top, [(" ", self._blank_pen())] * self.cols)

    # ---- reading it back
    def snapshot(self):
        return [list(row) for row in self.cells]

    def text(self):
        return "\n".join("".join(c for c, _ in row) for row in self.cells)


def changed_cells(before, after):
    out = []
    for y, (r0, r1) in enumerate(zip(before, after)):
        for x, (c0, c1) in enumerate(zip(r0, r1)):
            if c0 != c1:
                out.append((y, x, c1))
    return out


def floor_bytes(before, after, pen_before, cursor_before):
    """The fewest bytes that turn `before` into `after`: each changed cell's glyph, one
    cursor move (ESC [ r ; c H) per run of changed cells (none for a run that starts where
    the cursor already is), and one full colour change wherever the look differs from the
    cell written before (the terminal's pen, for the first)."""
    total = 0
    last_key = pen_before
    prev = (cursor_before[0], cursor_before[1] - 1)
    for y, x, (ch, key) in changed_cells(before, after):
        if prev != (y, x - 1):
            total += len("\x1b[%d;%dH" % (y + 1, x + 1))
        if key != last_key:
            total += len(full_sgr(key))
            last_key = key
        total += len(ch.encode("utf-8"))
        prev = (y, x)
    return total
