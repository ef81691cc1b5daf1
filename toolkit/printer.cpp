/*
 * Text gathers in line_ as PC bytes and goes to the port as UTF-8, one line at a time, when a
 * newline, a backward tab, a page break or the end of the document completes it. The port's job
 * opens at the first call that needs it and stays open until endDoc; an exception from the port
 * aborts it and is passed on.
 */
#include "toolkit/printer.h"

#include "toolkit/cp437.h"
#include "toolkit/errors.h"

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
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // The CR of a CR LF pair is skipped, but one that ends text stays in the line.
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (c == '\n') {
      endLine();
    } else {
      line_ += c;
    }
  }
}

void Printer::printLine(std::string_view text) {
  print(text);
  endLine();
}

void Printer::tab(int column) {
  ensureJob();
  if (column < 1) column = 1;
  if (this->column() > column) endLine();
  // Read again because endLine may have moved it: from column 4 to 10 adds six spaces.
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
