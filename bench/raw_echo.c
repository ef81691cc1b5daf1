/* The floor of the pty path: raw mode, a one-line first frame, then every byte
   read is written straight back. bench/terminal.py builds and measures it. */
#include <termios.h>
#include <unistd.h>

int main(void) {
  struct termios t;
  tcgetattr(0, &t);
  cfmakeraw(&t);
  tcsetattr(0, TCSANOW, &t);
  write(1, "\033[2J\033[Hraw echo\r\n", 18);
  char c[64];
  ssize_t n;
  while ((n = read(0, c, sizeof c)) > 0) write(1, c, (size_t)n);
  return 0;
}
