#include "toolkit/printer.h"

#include <gtest/gtest.h>

#include <string>

#include "toolkit/errors.h"
#include "toolkit/fake_platform.h"

namespace tk {
namespace {

TEST(Printer, ItemsTabsAndLineEnds) {
  MemoryPrinterPort port;
  Printer printer(port);
  printer.tab(5);
  printer.print("ab");
  EXPECT_EQ(printer.column(), 7);
  printer.tab(10);
  printer.print("c");
  printer.tab(8);  // already past column 8: a new line first
  printer.printLine("d");
  // CR LF and a lone LF end lines; a lone CR stays in the line (as its PC glyph).
  printer.print("one\r\ntwo\nthree\rx\r\n\n");
  printer.print("\xDB\x81 end");
  printer.newPage();
  printer.printLine();
  printer.endDoc();
  ASSERT_EQ(port.jobs().size(), 1u);
  EXPECT_EQ(port.jobs()[0],
            "    ab   c\n"
            "       d\n"
            "one\ntwo\nthree\u266Ax\n\n"
            "\u2588\u00fc end\n"
            "\f\n");
}

TEST(Printer, AFailedJobIsDroppedAndTheNextStartsClean) {
  MemoryPrinterPort port;
  Printer printer(port);
  port.failAtWrite = 2;
  printer.printLine("first");
  EXPECT_THROW(printer.print("half\nway"), Error);
  port.failAtWrite.reset();
  printer.printLine("again");
  printer.endDoc();
  ASSERT_EQ(port.jobs().size(), 1u);
  EXPECT_EQ(port.jobs()[0], "again\n");
}

}  // namespace
}  // namespace tk
