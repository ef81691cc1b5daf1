#include "toolkit/terminal/ncurses_driver.h"

#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "toolkit/terminal/input_decoder.h"
#include "toolkit/terminal/output_encoder.h"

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

}  // namespace

// Frames are encoded by the driver itself from the terminal's terminfo
// strings, keeping the terminal in the colours of the last cell between
// frames (ncurses' own refresh returns to normal attributes after every
// update), and the keyboard is read and decoded here, in one read for all
// that is waiting. ncurses owns the terminal modes, the terminfo database and
// the mouse mode.
namespace {

int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

const char* capability(const char* value) {
  return value && value != reinterpret_cast<const char*>(-1) && *value ? value : nullptr;
}

// tputs hands the bytes to a function without a context: the string being filled.
std::string* gPadded = nullptr;

int appendPadded(int c) {
  gPadded->push_back(static_cast<char>(c));
  return c;
}

// A terminfo string with its padding, ready to send; "" when there is none.
std::string ready(const char* s) {
  std::string out;
  if (!s) return out;
  gPadded = &out;
  tputs(s, 1, appendPadded);
  gPadded = nullptr;
  return out;
}

TerminalCapabilities readCapabilities() {
  TerminalCapabilities caps;
  caps.colours = has_colors();
  caps.manyColours = caps.colours && COLORS >= 16;
  caps.backColorErase = back_color_erase;
  caps.eatNewlineGlitch = eat_newline_glitch;
  caps.autoRightMargin = auto_right_margin;
  caps.resetAttributes = ready(capability(exit_attribute_mode));
  caps.boldOn = ready(capability(enter_bold_mode));
  caps.cursorInvisible = ready(capability(cursor_invisible));
  caps.cursorNormal = ready(capability(cursor_normal));
  caps.clearScreen = ready(capability(clear_screen));
  if (const char* setaf = capability(set_a_foreground)) {
    caps.foreground = [setaf](int c) { return ready(tiparm(setaf, c)); };
  }
  if (const char* setab = capability(set_a_background)) {
    caps.background = [setab](int c) { return ready(tiparm(setab, c)); };
  }
  if (const char* cup = capability(cursor_address)) {
    caps.cursorAddress = [cup](int row, int col) { return ready(tiparm(cup, row, col)); };
  }
  if (const char* cuf = capability(parm_right_cursor)) {
    caps.cursorRight = [cuf](int n) { return ready(tiparm(cuf, n)); };
  }
  const char* cub = capability(parm_left_cursor);
  const char* cub1 = capability(cursor_left);
  if (cub || cub1) {
    caps.cursorLeft = [cub, cub1](int n) {
      if (n == 1 && cub1) return ready(cub1);
      return cub ? ready(tiparm(cub, n)) : std::string();
    };
  }
  if (const char* hpa = capability(column_address)) {
    caps.columnAddress = [hpa](int col) { return ready(tiparm(hpa, col)); };
  }
  if (const char* ech = capability(erase_chars)) {
    caps.eraseChars = [ech](int n) { return ready(tiparm(ech, n)); };
  }
  return caps;
}

// What the program makes of an ncurses key code.
KeySequence keyOfCode(int code, int altDown, int altUp) {
  static constexpr std::pair<int, Key> kKeys[] = {
      {KEY_UP, Key::Up},        {KEY_DOWN, Key::Down},      {KEY_LEFT, Key::Left},
      {KEY_RIGHT, Key::Right},  {KEY_HOME, Key::Home},      {KEY_END, Key::End},
      {KEY_PPAGE, Key::PageUp}, {KEY_NPAGE, Key::PageDown}, {KEY_DC, Key::Delete},
      {KEY_IC, Key::Insert},    {KEY_BTAB, Key::BackTab},   {KEY_BACKSPACE, Key::Backspace},
      {KEY_ENTER, Key::Enter}};
  for (const auto& [c, key] : kKeys) {
    if (c == code) return KeySequence{{}, key, false};
  }
  // Alt+arrows have no fixed key codes; terminfo's extended names give them.
  if (altDown > 0 && code == altDown) return KeySequence{{}, Key::Down, true};
  if (altUp > 0 && code == altUp) return KeySequence{{}, Key::Up, true};
  if (code >= KEY_F(1) && code <= KEY_F(12))
    return KeySequence{{}, static_cast<Key>(static_cast<int>(Key::F1) + code - KEY_F(1)), false};
  return KeySequence{};
}

// Every key sequence of the terminal's description, as the program reads it:
// the capabilities named "k...", the extended ones too, as ncurses decodes
// them. mousePrefix gets the start of the terminal's mouse reports.
std::vector<KeySequence> readKeySequences(std::string& mousePrefix) {
  struct Bound {
    std::string_view name;
    const char* seq;
    int code;
  };
  std::vector<Bound> bound;
  const int total = CUR num_Strings;
  const int firstExtended = total - CUR ext_Strings;
  const int extendedNames = CUR ext_Booleans + CUR ext_Numbers;
  for (int i = 0; i < total; ++i) {
    const char* name = i < firstExtended ? (i < STRCOUNT ? strnames[i] : nullptr)
                                         : CUR ext_Names[extendedNames + i - firstExtended];
    const char* seq = capability(CUR Strings[i]);
    if (!name || name[0] != 'k' || !seq) continue;
    const int code = key_defined(seq);
    if (code > 0) bound.push_back(Bound{name, seq, code});
  }
  int altDown = 0;
  int altUp = 0;
  for (const Bound& b : bound) {
    if (b.name == "kDN3") altDown = b.code;
    if (b.name == "kUP3") altUp = b.code;
  }
  std::vector<KeySequence> keys;
  for (const Bound& b : bound) {
    if (b.code == KEY_MOUSE) {
      mousePrefix = b.seq;
      continue;
    }
    KeySequence k = keyOfCode(b.code, altDown, altUp);
    k.bytes = b.seq;
    keys.push_back(std::move(k));
  }
  return keys;
}

}  // namespace

struct NcursesDriver::State {
  State(TerminalCapabilities caps, std::vector<KeySequence> keys, std::string mousePrefix)
      : encoder(std::move(caps)), decoder(std::move(keys), std::move(mousePrefix)) {}

  void readSize();
  void flush();
  // Waits for the terminal or a signal (at most waitMs when that is not negative) and reads all
  // the terminal has sent; false once the terminal is gone.
  bool waitForInput(int waitMs = -1);
  // The event that is there without waiting: an ending, a resize, or decoded input.
  std::optional<InputEvent> ready();

  OutputEncoder encoder;
  InputDecoder decoder;
  // What the terminal sent, read here rather than on the stack: a key's work touches fewer pages.
  std::array<char, 4096> input{};
  bool timeless = false;  // the bytes held were read without the time (InputDecoder::timeless)
  int rows = 0;           // the terminal's size
  int cols = 0;
};

void NcursesDriver::State::readSize() {
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    rows = ws.ws_row;
    cols = ws.ws_col;
  } else {
    rows = LINES;
    cols = COLS;
  }
  encoder.resize(rows, cols);
}

void NcursesDriver::State::flush() {
  std::string& out = encoder.output();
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

bool NcursesDriver::State::waitForInput(int waitMs) {
  int timeout = waitMs;
  if (const auto deadline = decoder.deadline()) {
    timeout =
        static_cast<int>(std::clamp<int64_t>(*deadline - nowMs(), 0, InputDecoder::kEscDelayMs));
    if (waitMs >= 0) timeout = std::min(timeout, waitMs);
  }
  const bool wakePipe = gWakePipe[0] >= 0;
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {gWakePipe[0], POLLIN, 0}};
  if (::poll(fds, wakePipe ? 2 : 1, timeout) < 0) return errno == EINTR;
  if (wakePipe && (fds[1].revents & POLLIN)) {
    char buf[64];
    while (::read(gWakePipe[0], buf, sizeof buf) > 0) {
    }
  }
  if (fds[0].revents & POLLIN) {
    const ssize_t n = ::read(STDIN_FILENO, input.data(), input.size());
    if (n > 0) {
      const std::string_view bytes(input.data(), static_cast<size_t>(n));
      timeless = decoder.timeless(bytes);
      decoder.add(bytes, timeless ? 0 : nowMs());
      return true;
    }
    // End of file, or an error other than a signal: the terminal is gone.
    return n < 0 && (errno == EINTR || errno == EAGAIN);
  }
  return !(fds[0].revents & (POLLHUP | POLLERR | POLLNVAL));
}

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

NcursesDriver::NcursesDriver() {
  initscr();
  raw();  // Ctrl+C and Ctrl+Z are keys, so unsaved draws cannot be lost to them
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  if (has_colors()) start_color();
  std::string mousePrefix;
  std::vector<KeySequence> keys = readKeySequences(mousePrefix);
  state_ = std::make_unique<State>(readCapabilities(), std::move(keys), std::move(mousePrefix));
  state_->readSize();
  mousemask(BUTTON1_PRESSED | BUTTON4_PRESSED | BUTTON5_PRESSED, nullptr);
  mouseinterval(0);
  // The cursor is hidden by the first frame's write, with the frame.
  state_->encoder.start();
}

NcursesDriver::~NcursesDriver() {
  state_->encoder.finish();
  state_->flush();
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
  state_->encoder.encode(screen, caret);
  state_->flush();
}

std::optional<InputEvent> NcursesDriver::State::ready() {
  if (gTerminate) return InputEvent{EventType::Terminate, {}, {}};
  if (gHangUp) return InputEvent{EventType::HangUp, {}, {}};
  if (gResize) {
    gResize = 0;
    readSize();
    return InputEvent{EventType::Resize, {}, {}};
  }
  // The clock matters only for bytes that may wait for the rest of a sequence.
  if (!decoder.deadline()) return std::nullopt;
  return decoder.next(timeless ? 0 : nowMs());
}

InputEvent NcursesDriver::nextEvent() {
  State& s = *state_;
  for (;;) {
    if (const auto ev = s.ready()) return *ev;
    if (!s.waitForInput()) return InputEvent{EventType::HangUp, {}, {}};
  }
}

std::optional<InputEvent> NcursesDriver::waitEvent(int milliseconds) {
  State& s = *state_;
  // What is there already, else what the terminal sends within the wait.
  if (const auto ev = s.ready()) return ev;
  if (!s.waitForInput(milliseconds)) return InputEvent{EventType::HangUp, {}, {}};
  return s.ready();
}

}  // namespace tk
