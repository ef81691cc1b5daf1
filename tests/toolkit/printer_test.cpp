#include "toolkit/platform/printer.h"

#include <gtest/gtest.h>

#include <string>

#include "toolkit/platform/fake_platform.h"
#include "toolkit/text/errors.h"

namespace tk {
namespace {

TEST(Printer, ItemsTabsPagesAndTheEndOfTheJob) {
  MemoryPrinterPort port;
  Printer p(port);
  p.printLine();
  p.tab(5);
  p.print("date");
  p.tab(20);
  p.print(" 12");
  p.tab(8);  // already past column 8: a new line first
  p.print("x");
  p.printLine();
  p.print("a\r\nb");
  p.newPage();
  p.printLine("page 2");
  EXPECT_TRUE(port.jobs().empty());
  p.endDoc();
  ASSERT_EQ(port.jobs().size(), 1u);
  EXPECT_EQ(port.jobs()[0], "\n    date            12\n       x\na\nb\n\fpage 2\n");
  p.endDoc();  // nothing printed since: no second job
  EXPECT_EQ(port.jobs().size(), 1u);
}

TEST(Printer, LineEndsInsidePrintedTextAndColumns) {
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

TEST(Printer, PcCharactersArriveAsUtf8) {
  MemoryPrinterPort port;
  Printer p(port);
  p.printLine("\xDB\xC4");
  p.endDoc();
  EXPECT_EQ(port.jobs()[0], "\xE2\x96\x88\xE2\x94\x80\n");
}

TEST(Printer, AFailureDropsTheJobAndTheNextOneStartsClean) {
  MemoryPrinterPort port;
  port.failAtWrite = 2;
  Printer p(port);
  p.printLine("one");
  EXPECT_THROW(p.printLine("two"), Error);
  port.failAtWrite.reset();
  p.printLine("fresh");
  p.endDoc();
  ASSERT_EQ(port.jobs().size(), 1u);
  EXPECT_EQ(port.jobs()[0], "fresh\n");

  port.offline = true;
  EXPECT_THROW(p.printLine("x"), Error);
  EXPECT_EQ(port.jobs().size(), 1u);
}

}  // namespace
}  // namespace tk
