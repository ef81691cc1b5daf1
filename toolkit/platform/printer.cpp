/*
 * Builds a line in line_ as code page 437 bytes, one per column, and converts it to UTF-8 only
 * when the line ends. Printing, tabs and page breaks open a job on demand; endDoc closes it, and a
 * failed write or close aborts it before the error is passed on.
 */
#include "toolkit/platform/printer.h"

#include "toolkit/text/cp437.h"
#include "toolkit/text/errors.h"

namespace tk {

void Printer::ensureJob() {
  if (inJob_) return;
  port_->beginJob();
  inJob_ = true;
}

void Printer::send(std::string_view utf8) {
  try {
    port_->write(utf8);
  } catch (...) {
    // A failed job is dropped whole, so the next printout starts clean.
    port_->abortJob();
    inJob_ = false;
    line_.clear();
    throw;
  }
}

void Printer::endLine() {
  ensureJob();
  std::string out = cp437ToUtf8(line_);
  out += '\n';
  line_.clear();
  send(out);
}

void Printer::print(std::string_view text) {
  ensureJob();
  // Whole runs between line ends are appended at once.
  while (!text.empty()) {
    size_t end = 0;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    if (end == text.size()) {
      line_.append(text);
      return;
    }
    line_.append(text.substr(0, end));
    if (text[end] == '\n') {
      endLine();
    } else if (end + 1 < text.size() && text[end + 1] == '\n') {
      endLine();
      // Drops one character extra for the LF: for "ab\r\ncd", 1 here and end + 1 = 3 below leave
      // "cd".
      text.remove_prefix(1);
    } else {
      line_ += '\r';
    }
    text.remove_prefix(end + 1);
  }
}

void Printer::printLine(std::string_view text) {
  print(text);
  endLine();
}

void Printer::tab(int column) {
  ensureJob();
  if (column < 1) column = 1;
  // From column 12, a tab to 10 ends the line, then adds 9 blanks. After the break the column is
  // 1, so the count below cannot be negative.
  if (this->column() > column) endLine();
  line_.append(static_cast<size_t>(column - this->column()), ' ');
}

void Printer::newPage() {
  ensureJob();
  if (!line_.empty()) endLine();
  send("\f");
}

void Printer::endDoc() {
  if (!inJob_) return;
  if (!line_.empty()) endLine();
  try {
    port_->endJob();
  } catch (...) {
    port_->abortJob();
    inJob_ = false;
    throw;
  }
  inJob_ = false;
}

}  // namespace tk
