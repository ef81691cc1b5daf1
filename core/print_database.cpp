/*
 * Prints the stored draws and how often each number was drawn, once the user agrees. The command
 * refuses an empty database and asks first, then passes the database and the page length to the
 * report routine, which leaves the print job open. Ejecting the last page and closing the job
 * follow in the same try block, so a printer error at either stage ends in one message.
 */
#include "core/print_database.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "core/shared_routines.h"
#include "toolkit/forms/application.h"
#include "toolkit/platform/printer.h"
#include "toolkit/text/errors.h"
#include "toolkit/text/number_format.h"

namespace numira {

namespace {

constexpr int kHeadingColumn = 5;
constexpr int kFirstLineCount = 6;  // the heading block as the paging rule counts it
constexpr int kNumbersPerBlock = 18;
constexpr int kBlocks = 4;

// The number as the pattern "###" writes it (no leading zeros, nothing for 0),
// right-justified in a field of width characters; a longer text keeps its
// leftmost width characters. The same text as
// RightJustify(formatNumber(value, "###"), width), without building strings.
class Field {
 public:
  // Digits are written backwards from the end of the buffer, so a count of 0 prints as blanks. In
  // width 3, 7 becomes two spaces and 7, while 1234 becomes 123.
  Field(int value, int width) {
    width = std::clamp(width, 0, kMaxWidth);
    char* const end = chars_ + sizeof chars_;
    char* at = end;
    const bool negative = value < 0;
    // Negating as unsigned is defined even for the lowest int, where -value would overflow.
    unsigned rest = negative ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    for (; rest != 0; rest /= 10) *--at = static_cast<char>('0' + rest % 10);
    if (negative) *--at = '-';
    const int length = static_cast<int>(end - at);
    if (length < width) {
      std::fill(at - (width - length), at, ' ');
      at -= width - length;
    }
    text_ = std::string_view(at, static_cast<size_t>(width));
  }
  // text_ points into this object's own chars_, so a copied view would refer to the other object's
  // buffer.
  Field(const Field&) = delete;
  Field& operator=(const Field&) = delete;
  std::string_view text() const { return text_; }

 private:
  static constexpr int kMaxWidth = 20;
  char chars_[kMaxWidth + 12];
  std::string_view text_;
};

void printHeading(tk::Printer& printer, std::string_view heading) {
  static const std::string kUnderline(67, '_');
  printer.tab(kHeadingColumn);
  printer.printLine(heading);
  printer.tab(kHeadingColumn);
  printer.printLine(kUnderline);
}

}  // namespace

void PrintDatabaseReport(const LotteryDatabase& database, int16_t linesPerPage,
                         tk::Printer& printer) {
  const std::string heading = "Winning numbers in " + database.lotteryTitle + " Draw";
  // The bounds keep the loops inside the tables whatever counts the database holds: rows up to
  // 1002, positions up to 10.
  const int records = std::clamp<int>(database.recordCount, 0, kRecordRows - 1);
  const int picks = std::clamp<int>(database.picksPerDraw, 0, kMaxPicks);

  int lineCount = kFirstLineCount;
  printer.printLine();
  printer.printLine();
  printHeading(printer, heading);
  printer.printLine();

  for (int r = 1; r <= records; ++r) {
    const DrawRecord& record = database.records[r];
    // Counted before the page test, starting from 6: with linesPerPage 59, the 53rd draw brings
    // the count to 59 and breaks the page.
    ++lineCount;
    printer.tab(kHeadingColumn);
    printer.print(record.drawDate);
    for (int p = 1; p <= picks; ++p) {
      printer.tab(5 * (p + 3));
      printer.print(Field(record.numbers[p], 3).text());
    }
    // A page size of 0 or less would never be reached: no paging then.
    if (linesPerPage > 0 && lineCount % linesPerPage == 0) {
      // This first call ends the draw's own row; the printLine after the if then leaves the blank
      // line below the new heading.
      printer.printLine();
      printer.printLine();
      printer.printLine();
      printer.newPage();
      printer.printLine();
      printer.printLine();
      printHeading(printer, heading);
      lineCount = kFirstLineCount;
    }
    printer.printLine();
  }

  printer.printLine();
  printer.printLine();

  // Odd lines hold the numbers of a block, even lines their counts.
  std::array<std::string, 2 * kBlocks> reportLines;
  const int highest = std::min<int>(database.highestNumber, kMaxNumber);
  for (int n = 1; n <= highest; ++n) {
    const int block = (n - 1) / kNumbersPerBlock;
    reportLines[2 * block] += Field(n, 4).text();
    reportLines[2 * block + 1] += Field(database.numberCounts[n].count, 4).text();
  }
  printer.printLine("               Distribution of winning numbers in database");
  printer.printLine("               ___________________________________________");
  // Blocks beyond the highest number still print, as empty lines.
  for (int block = 0; block < kBlocks; ++block) {
    printer.printLine();
    printer.printLine(reportLines[2 * block]);
    printer.printLine(reportLines[2 * block + 1]);
  }
}

void PrintDatabase(const SharedState& shared, tk::Application& app) {
  if (shared.database.recordCount < 1) {
    app.msgBox("No Records in Database to print.", tk::kOkOnly, "Help");
    return;
  }
  if (app.msgBox("Continue with Printout.", tk::kYesNo, "Printer") != tk::kAnswerYes) return;
  try {
    PrintDatabaseReport(shared.database, shared.state.linesPerPage, app.printer());
    EndPrintout(app);
  } catch (const tk::Error&) {
    ShowPrinterNotReady(app);
  }
}

}  // namespace numira
