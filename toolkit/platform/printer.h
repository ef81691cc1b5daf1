#pragma once
// The printer device: items printed one after another on a line, tabulation to
// a column, page breaks and the end of a job. Output goes to the platform's
// printer port, one finished line at a time.
#include <string>
#include <string_view>

#include "toolkit/platform/platform.h"

namespace tk {

class Printer {
 public:
  explicit Printer(PrinterPort& port) : port_(&port) {}
  void setPort(PrinterPort& port) { port_ = &port; }

  // Prints text at the current position without ending the line; CR LF (or a
  // lone LF) inside the text ends a line.
  void print(std::string_view text);
  // Prints text, then ends the line.
  void printLine(std::string_view text = {});
  // TAB(n): moves to column n (from 1), after a line break when already past it.
  void tab(int column);
  // Ends a started line, then starts a new page (a form feed).
  void newPage();
  // Ends a started line and sends the job.
  void endDoc();
  // The column (from 1) at which the next character prints.
  int column() const { return static_cast<int>(line_.size()) + 1; }

 private:
  void ensureJob();
  void endLine();
  void send(std::string_view utf8);

  PrinterPort* port_;
  std::string line_;  // PC bytes of the line being built
  bool inJob_ = false;
};

}  // namespace tk
