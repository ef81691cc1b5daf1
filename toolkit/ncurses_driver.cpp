#include "toolkit/ncurses_driver.h"

#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <string>
#include <string_view>
#include <utility>

#include "toolkit/cp437.h"
#include "toolkit/palette.h"

namespace tk {

namespace {

volatile sig_atomic_t gTerminate = 0;
volatile sig_atomic_t gHangUp = 0;
volatile sig_atomic_t gResize = 0;
volatile sig_atomic_t gEndSignal = 0;  // the first signal that asked the program to end
int gWakePipe[2] = {-1, -1};

void onSignal(int sig) {
  const int saved = errno;
  if (sig == SIGTERM || sig == SIGINT || sig == SIGQUIT) gTerminate = 1;
  if (sig == SIGHUP) gHangUp = 1;
  if (sig != SIGWINCH && gEndSignal == 0) gEndSignal = sig;
  if (sig == SIGWINCH) gResize = 1;
  if (gWakePipe[1] >= 0) {
    const char c = 0;
    [[maybe_unused]] const ssize_t n = ::write(gWakePipe[1], &c, 1);
  }
  errno = saved;
}

constexpr int kEscDelayMs = 25;
constexpr int kDoubleClickMs = 400;
constexpr int kMinRows = 24;

}  // namespace

// Frames are sent through the terminal's terminfo strings by the driver
// itself, which keeps the terminal in the colours of the last cell between
// frames; ncurses' own refresh returns to normal attributes after every
// update, which would add two colour changes to every typed character.
// ncurses still owns the terminal modes, the keyboard and the mouse.
std::string* gOut = nullptr;

int appendToOutput(int c) {
  gOut->push_back(static_cast<char>(c));
  return c;
}

const char* capability(const char* value) {
  return value && value != reinterpret_cast<const char*>(-1) && *value ? value : nullptr;
}

bool isBlank(uint8_t ch) {
  return ch == ' ' || ch == 0 || ch == 255;
}

// Two cells look the same: blanks need only the same background.
bool looksSame(const Cell& a, const Cell& b) {
  if (a.bg != b.bg) return false;
  if (isBlank(a.ch) && isBlank(b.ch)) return true;
  return a.ch == b.ch && a.fg == b.fg;
}

struct NcursesDriver::State {
  Screen shown;        // what the terminal shows now
  bool valid = false;  // false: clear and send everything again
  bool tooSmall = false;
  int rows = 0;  // the terminal's size
  int cols = 0;
  bool colours = false;
  bool manyColours = false;
  std::chrono::steady_clock::time_point lastPress{};
  int lastRow = -1;
  int lastCol = -1;
  int altDown = 0;  // the key codes of Alt+Down and Alt+Up, 0 when the terminal has none
  int altUp = 0;

  // Output state: what the terminal has now; -1 where it is not known.
  std::string out;
  int cursorRow = -1;
  int cursorCol = -1;
  int fg = -1;
  int bg = -1;
  bool bold = false;
  int cursorVisible = -1;
  // Capabilities.
  const char* cup = nullptr;
  const char* cuf = nullptr;
  const char* sgr0 = nullptr;
  const char* setaf = nullptr;
  const char* setab = nullptr;
  const char* boldOn = nullptr;
  const char* civis = nullptr;
  const char* cnorm = nullptr;
  const char* clear = nullptr;
  const char* ech = nullptr;
  bool bce = false;
  bool xenl = false;
  bool am = false;

  void readCapabilities() {
    cup = capability(cursor_address);
    cuf = capability(parm_right_cursor);
    sgr0 = capability(exit_attribute_mode);
    setaf = capability(set_a_foreground);
    setab = capability(set_a_background);
    boldOn = capability(enter_bold_mode);
    civis = capability(cursor_invisible);
    cnorm = capability(cursor_normal);
    clear = capability(clear_screen);
    ech = capability(erase_chars);
    bce = back_color_erase;
    xenl = eat_newline_glitch;
    am = auto_right_margin;
  }

  void emit(const char* s) {
    if (!s) return;
    gOut = &out;
    tputs(s, 1, appendToOutput);
  }

  void readSize() {
    winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
      rows = ws.ws_row;
      cols = ws.ws_col;
    } else {
      rows = LINES;
      cols = COLS;
    }
  }

  void resetAttributes() {
    emit(sgr0);
    fg = -1;
    bg = -1;
    bold = false;
  }

  void setColours(uint8_t pcFg, uint8_t pcBg) {
    if (!colours) return;
    const int f = manyColours ? pcToAnsi(pcFg) : pcToAnsi8(pcFg);
    const int b = manyColours ? pcToAnsi(pcBg) : pcToAnsi8(pcBg);
    const bool wantBold = !manyColours && pcFg >= 8;  // bright text on 8 colours
    if (bold && !wantBold) resetAttributes();
    if (wantBold && !bold) {
      emit(boldOn);
      bold = true;
    }
    if (f != fg) {
      emit(tiparm(setaf, f));
      fg = f;
    }
    if (b != bg) {
      emit(tiparm(setab, b));
      bg = b;
    }
  }

  void moveTo(int row, int col) {
    if (row == cursorRow && col == cursorCol) return;
    if (row == cursorRow && cursorCol >= 0 && col > cursorCol && cuf) {
      emit(tiparm(cuf, col - cursorCol));
    } else {
      emit(tiparm(cup, row, col));
    }
    cursorRow = row;
    cursorCol = col;
  }

  void putGlyph(const Cell& c) {
    setColours(c.fg, c.bg);
    appendUtf8(out, cp437ToUnicode(c.ch));
    // After the last column the cursor waits to wrap: its place is not known.
    cursorCol = cursorCol + 1 >= cols ? -1 : cursorCol + 1;
    if (cursorCol < 0) cursorRow = -1;
  }

  void setCursor(int visible) {
    if (visible == cursorVisible) return;
    emit(visible ? cnorm : civis);
    cursorVisible = visible;
  }

  void flush() {
    const char* p = out.data();
    size_t left = out.size();
    while (left > 0) {
      const ssize_t n = ::write(STDOUT_FILENO, p, left);
      if (n < 0) {
        if (errno == EINTR) continue;
        break;  // the terminal is gone; the loop sees the hang-up
      }
      p += n;
      left -= static_cast<size_t>(n);
    }
    out.clear();
  }

  // Clears the terminal in the most common background of the frame (when the
  // terminal clears in the current colour), so the first frame sends only
  // what stands out from it.
  void clearFor(const Screen& screen) {
    resetAttributes();
    int counts[16] = {};
    for (int r = 0; r < Screen::kRows; ++r) {
      for (int c = 0; c < Screen::kCols; ++c) ++counts[screen.at(r, c).bg & 15];
    }
    const uint8_t common = static_cast<uint8_t>(std::max_element(counts, counts + 16) - counts);
    if (bce && colours) setColours(0, common);
    emit(clear);
    cursorRow = 0;
    cursorCol = 0;
    const Cell blank{' ', 0, bce && colours ? common : uint8_t{0}};
    for (int r = 0; r < Screen::kRows; ++r) {
      for (int c = 0; c < Screen::kCols; ++c) shownCell(r, c) = blank;
    }
    valid = bce && colours;  // otherwise every cell is sent
  }

  Cell& shownCell(int r, int c) { return const_cast<Cell&>(shown.at(r, c)); }

  void drawNotice() {
    resetAttributes();
    emit(clear);
    cursorRow = cursorCol = 0;
    const std::string_view notice[] = {"Numira needs a terminal of",
                                       "at least 80 columns x 24 rows.",
                                       "Please enlarge this window."};
    const int top = std::max(0, (rows - 3) / 2);
    for (int i = 0; i < 3 && top + i < rows; ++i) {
      const int len = std::min(static_cast<int>(notice[i].size()), cols);
      moveTo(top + i, std::max(0, (cols - len) / 2));
      out.append(notice[i].substr(0, static_cast<size_t>(len)));
      cursorRow = cursorCol = -1;
    }
    setCursor(0);
    flush();
  }
};

void NcursesDriver::installSignalHandlers() {
  if (gWakePipe[0] < 0 && ::pipe(gWakePipe) == 0) {
    for (int fd : gWakePipe) {
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
      ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  }
  struct sigaction sa {};
  sa.sa_handler = onSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no restart: a signal wakes the loop's wait
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGHUP, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGQUIT, &sa, nullptr);
  sigaction(SIGWINCH, &sa, nullptr);
  signal(SIGPIPE, SIG_IGN);
}

void NcursesDriver::endBySignal(int sig) {
  // The ending was handled: no core file, whatever the signal's default action.
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
  _exit(128 + sig);
}

NcursesDriver::NcursesDriver() : state_(std::make_unique<State>()) {
  initscr();
  raw();  // Ctrl+C and Ctrl+Z are keys, so unsaved draws cannot be lost to them
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  meta(stdscr, TRUE);
  set_escdelay(kEscDelayMs);
  wtimeout(stdscr, 0);
  if (has_colors()) {
    start_color();
    state_->colours = true;
    state_->manyColours = COLORS >= 16;
  }
  state_->readCapabilities();
  state_->readSize();
  // Alt+arrows have no fixed key codes; terminfo's extended names give them.
  auto boundCode = [](const char* name) {
    const char* seq = tigetstr(name);
    if (!seq || seq == reinterpret_cast<const char*>(-1)) return 0;
    return std::max(0, key_defined(seq));
  };
  state_->altDown = boundCode("kDN3");
  state_->altUp = boundCode("kUP3");
  mousemask(BUTTON1_PRESSED | BUTTON4_PRESSED | BUTTON5_PRESSED, nullptr);
  mouseinterval(0);
  // stdscr is never written: marked untouched, reading a key never makes
  // ncurses redraw it over the frames sent here.
  untouchwin(stdscr);
  state_->setCursor(0);
  state_->flush();
}

NcursesDriver::~NcursesDriver() {
  State& s = *state_;
  s.resetAttributes();
  s.setCursor(1);
  if (s.rows > 0) s.moveTo(s.rows - 1, 0);
  s.flush();
  mousemask(0, nullptr);
  endwin();
}

void NcursesDriver::beep() {
  ::beep();
}

bool NcursesDriver::endRequested() const {
  return gTerminate || gHangUp;
}

int NcursesDriver::endSignal() const {
  return gEndSignal;
}

void NcursesDriver::present(const Screen& screen, std::optional<Caret> caret) {
  State& s = *state_;
  if (s.rows < kMinRows || s.cols < Screen::kCols) {
    if (!s.tooSmall) s.drawNotice();
    s.tooSmall = true;
    s.valid = false;
    return;
  }
  s.tooSmall = false;
  if (!s.valid) s.clearFor(screen);
  const int rows = std::min(s.rows, Screen::kRows);
  // Erasing a run of blanks costs one sequence when the terminal erases in the
  // current colour.
  const bool erase = s.ech && s.bce && s.colours;
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < Screen::kCols; ++col) {
      const Cell& c = screen.at(row, col);
      if (s.valid && looksSame(c, s.shown.at(row, col))) continue;
      if (erase && isBlank(c.ch)) {
        int run = 1;
        while (col + run < Screen::kCols && isBlank(screen.at(row, col + run).ch) &&
               screen.at(row, col + run).bg == c.bg) {
          ++run;
        }
        if (run >= 6) {
          s.moveTo(row, col);
          s.setColours(c.fg, c.bg);
          s.emit(tiparm(s.ech, run));
          col += run - 1;
          continue;
        }
      }
      // Writing the terminal's last cell would scroll a terminal without the wrap glitch.
      if (row == s.rows - 1 && col == s.cols - 1 && s.am && !s.xenl) continue;
      s.moveTo(row, col);
      s.putGlyph(c);
    }
  }
  s.shown = screen;
  s.valid = true;
  const bool showCaret = caret && caret->row < rows;
  if (showCaret) s.moveTo(caret->row, caret->col);
  s.setCursor(showCaret ? 1 : 0);
  s.flush();
}

InputEvent NcursesDriver::nextEvent() {
  State& s = *state_;
  int idleWakeups = 0;
  for (;;) {
    if (gTerminate) return InputEvent{EventType::Terminate, {}, {}};
    if (gHangUp) return InputEvent{EventType::HangUp, {}, {}};
    if (gResize) {
      gResize = 0;
      s.readSize();
      s.valid = false;
      s.tooSmall = false;
      return InputEvent{EventType::Resize, {}, {}};
    }

    wint_t wch = 0;
    const int rc = wget_wch(stdscr, &wch);
    if (rc == KEY_CODE_YES) {
      KeyEvent k;
      switch (wch) {
        case KEY_UP:
          k.key = Key::Up;
          break;
        case KEY_DOWN:
          k.key = Key::Down;
          break;
        case KEY_LEFT:
          k.key = Key::Left;
          break;
        case KEY_RIGHT:
          k.key = Key::Right;
          break;
        case KEY_HOME:
          k.key = Key::Home;
          break;
        case KEY_END:
          k.key = Key::End;
          break;
        case KEY_PPAGE:
          k.key = Key::PageUp;
          break;
        case KEY_NPAGE:
          k.key = Key::PageDown;
          break;
        case KEY_DC:
          k.key = Key::Delete;
          break;
        case KEY_IC:
          k.key = Key::Insert;
          break;
        case KEY_BTAB:
          k.key = Key::BackTab;
          break;
        case KEY_BACKSPACE:
          k.key = Key::Backspace;
          break;
        case KEY_ENTER:
          k.key = Key::Enter;
          break;
        case KEY_RESIZE:
          s.readSize();
          s.valid = false;
          return InputEvent{EventType::Resize, {}, {}};
        case KEY_MOUSE: {
          MEVENT me{};
          if (getmouse(&me) != OK) continue;
          MouseEvent m{MouseAction::Press, me.y, me.x};
          if (me.bstate & BUTTON4_PRESSED) {
            m.action = MouseAction::WheelUp;
          } else if (me.bstate & BUTTON5_PRESSED) {
            m.action = MouseAction::WheelDown;
          } else if (me.bstate & BUTTON1_PRESSED) {
            const auto now = std::chrono::steady_clock::now();
            const bool twice = me.y == s.lastRow && me.x == s.lastCol &&
                               now - s.lastPress < std::chrono::milliseconds(kDoubleClickMs);
            m.action = twice ? MouseAction::DoubleClick : MouseAction::Press;
            s.lastPress = twice ? std::chrono::steady_clock::time_point{} : now;
            s.lastRow = me.y;
            s.lastCol = me.x;
          } else {
            continue;
          }
          return InputEvent{EventType::Mouse, {}, m};
        }
        default:
          if (s.altDown > 0 && static_cast<int>(wch) == s.altDown) {
            k.key = Key::Down;
            k.alt = true;
            break;
          }
          if (s.altUp > 0 && static_cast<int>(wch) == s.altUp) {
            k.key = Key::Up;
            k.alt = true;
            break;
          }
          if (wch >= KEY_F(1) && wch <= KEY_F(12)) {
            k.key = static_cast<Key>(static_cast<int>(Key::F1) + static_cast<int>(wch - KEY_F(1)));
            break;
          }
          continue;
      }
      return InputEvent{EventType::Key, k, {}};
    }
    if (rc == OK) {
      KeyEvent k;
      if (wch == 27) {
        // Esc followed at once by a character is that character with Alt.
        pollfd p{STDIN_FILENO, POLLIN, 0};
        wint_t next = 0;
        int r2 = wget_wch(stdscr, &next);
        if (r2 == ERR && ::poll(&p, 1, kEscDelayMs) > 0) r2 = wget_wch(stdscr, &next);
        if (r2 == OK && next >= 32 && next != 127) {
          k.key = Key::Char;
          k.codePoint = static_cast<char32_t>(next);
          k.alt = true;
        } else {
          if (r2 == OK || r2 == KEY_CODE_YES) unget_wch(static_cast<wchar_t>(next));
          k.key = Key::Escape;
        }
      } else if (wch == 13 || wch == 10) {
        k.key = Key::Enter;
      } else if (wch == 9) {
        k.key = Key::Tab;
      } else if (wch == 8 || wch == 127) {
        k.key = Key::Backspace;
      } else {
        k.key = Key::Char;
        k.codePoint = static_cast<char32_t>(wch);
      }
      return InputEvent{EventType::Key, k, {}};
    }

    // Nothing buffered: wait for the terminal or a signal.
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {gWakePipe[0], POLLIN, 0}};
    const int n = ::poll(fds, gWakePipe[0] >= 0 ? 2 : 1, -1);
    if (n < 0) {
      if (errno == EINTR) continue;
      return InputEvent{EventType::HangUp, {}, {}};
    }
    if (gWakePipe[0] >= 0 && (fds[1].revents & POLLIN)) {
      char buf[64];
      while (::read(gWakePipe[0], buf, sizeof buf) > 0) {
      }
    }
    if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))
      return InputEvent{EventType::HangUp, {}, {}};
    // Readable but nothing decoded, again and again: the terminal is gone.
    if ((fds[0].revents & POLLIN) && ++idleWakeups > 100)
      return InputEvent{EventType::HangUp, {}, {}};
  }
}

}  // namespace tk
