#include "toolkit/ncurses_driver.h"

#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <map>
#include <string_view>
#include <utility>

#include "toolkit/cp437.h"
#include "toolkit/palette.h"

namespace tk {

namespace {

volatile sig_atomic_t gTerminate = 0;
volatile sig_atomic_t gHangUp = 0;
volatile sig_atomic_t gResize = 0;
int gWakePipe[2] = {-1, -1};

void onSignal(int sig) {
  const int saved = errno;
  if (sig == SIGTERM || sig == SIGINT) gTerminate = 1;
  if (sig == SIGHUP) gHangUp = 1;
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

struct NcursesDriver::State {
  Screen shown;        // what the terminal shows now
  bool valid = false;  // false: send every cell again
  bool tooSmall = false;
  int cursorVisible = -1;
  bool colours = false;
  bool manyColours = false;
  std::map<std::pair<int, int>, short> pairs;
  short nextPair = 1;
  std::chrono::steady_clock::time_point lastPress{};
  int lastRow = -1;
  int lastCol = -1;
  int altDown = 0;  // the key codes of Alt+Down and Alt+Up, 0 when the terminal has none
  int altUp = 0;

  short pairFor(uint8_t fg, uint8_t bg) {
    if (!colours) return 0;
    const int f = manyColours ? pcToAnsi(fg) : pcToAnsi8(fg);
    const int b = manyColours ? pcToAnsi(bg) : pcToAnsi8(bg);
    const auto key = std::make_pair(f, b);
    const auto it = pairs.find(key);
    if (it != pairs.end()) return it->second;
    if (nextPair >= COLOR_PAIRS) return 0;
    const short p = nextPair++;
    init_pair(p, static_cast<short>(f), static_cast<short>(b));
    pairs.emplace(key, p);
    return p;
  }

  void putCell(int row, int col, const Cell& cell) {
    wchar_t text[2] = {static_cast<wchar_t>(cp437ToUnicode(cell.ch)), 0};
    attr_t attrs = A_NORMAL;
    if (colours && !manyColours && cell.fg >= 8) attrs |= A_BOLD;
    cchar_t cc;
    setcchar(&cc, text, attrs, pairFor(cell.fg, cell.bg), nullptr);
    mvadd_wch(row, col, &cc);
  }

  void setCursor(int visible) {
    if (visible == cursorVisible) return;
    curs_set(visible);
    cursorVisible = visible;
  }

  void drawNotice() {
    erase();
    const std::string_view lines[] = {"Numira needs a terminal of",
                                      "at least 80 columns x 24 rows.",
                                      "Please enlarge this window."};
    const int top = std::max(0, (LINES - 3) / 2);
    for (int i = 0; i < 3 && top + i < LINES; ++i) {
      const int len = static_cast<int>(lines[i].size());
      mvaddnstr(top + i, std::max(0, (COLS - len) / 2), lines[i].data(), std::min(len, COLS));
    }
    setCursor(0);
    refresh();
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
  sigaction(SIGWINCH, &sa, nullptr);
  signal(SIGPIPE, SIG_IGN);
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
  state_->setCursor(0);
}

NcursesDriver::~NcursesDriver() {
  mousemask(0, nullptr);
  curs_set(1);
  endwin();
}

void NcursesDriver::beep() {
  ::beep();
}

bool NcursesDriver::endRequested() const {
  return gTerminate || gHangUp;
}

void NcursesDriver::present(const Screen& screen, std::optional<Caret> caret) {
  State& s = *state_;
  if (LINES < kMinRows || COLS < Screen::kCols) {
    if (!s.tooSmall) s.drawNotice();
    s.tooSmall = true;
    s.valid = false;
    return;
  }
  if (s.tooSmall) {
    erase();
    s.tooSmall = false;
    s.valid = false;
  }
  const int rows = std::min(LINES, Screen::kRows);
  bool changed = !s.valid;
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < Screen::kCols; ++col) {
      const Cell& c = screen.at(row, col);
      if (s.valid && c == s.shown.at(row, col)) continue;
      s.putCell(row, col, c);
      changed = true;
    }
  }
  s.shown = screen;
  s.valid = true;
  const bool showCaret = caret && caret->row < rows;
  if (showCaret) move(caret->row, caret->col);
  s.setCursor(showCaret ? 1 : 0);
  if (changed || showCaret) refresh();
}

InputEvent NcursesDriver::nextEvent() {
  State& s = *state_;
  int idleWakeups = 0;
  for (;;) {
    if (gTerminate) return InputEvent{EventType::Terminate, {}, {}};
    if (gHangUp) return InputEvent{EventType::HangUp, {}, {}};
    if (gResize) {
      gResize = 0;
      winsize ws{};
      if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
        resizeterm(ws.ws_row, ws.ws_col);
      }
      clearok(curscr, TRUE);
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
