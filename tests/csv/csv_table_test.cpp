#include "core/csv_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace numira {
namespace {

// Each row as its fields, a field written as its text and, after "=", its whole number.
std::vector<std::vector<std::string>> Fields(const CsvTable& table) {
  std::vector<std::vector<std::string>> rows;
  for (int row = 0; row < table.rowCount(); ++row) {
    std::vector<std::string> fields;
    for (int col = 0; col < table.fieldCount(row); ++col) {
      std::string field(table.field(row, col));
      if (const auto whole = table.wholeNumber(row, col)) field += "=" + std::to_string(*whole);
      fields.push_back(field);
    }
    rows.push_back(fields);
  }
  return rows;
}

// Numbers of one or two digits take a short way through the splitter; every field next to
// them, and every near miss, reads as the full way reads it.
TEST(CsvTable, ShortNumbersAndTheirNeighboursSplitAsAnyField) {
  using Rows = std::vector<std::vector<std::string>>;
  struct Case {
    std::string text;
    char delimiter;
    Rows rows;
  };
  const std::vector<Case> cases = {
      {"1;22;333\r\n", ';', {{"1=1", "22=22", "333=333"}}},
      {" 7 ; 08;9 \n", ';', {{"7=7", "08=8", "9=9"}}},
      {"1;2", ';', {{"1=1", "2=2"}}},  // no line end at the end of the text
      {"12a;3\n", ';', {{"12a", "3=3"}}},
      {"1,2;3\n", ';', {{"1,2", "3=3"}}},
      {"\"12\";5\n", ';', {{"12=12", "5=5"}}},
      {";1;\n", ';', {{"", "1=1", ""}}},
      {"1;\"2\"", ';', {{"1=1", "2=2"}}},       // a quoted field ends the text
      {"1;2\n3;\"4\n", ';', {{"1=1", "2=2"}}},  // a quote never closed ends the table
      {"1\r\n2\r3\n", ';', {{"1=1"}, {"2=2"}, {"3=3"}}},
      {"007;1234567890\n", ';', {{"007=7", "1234567890=1234567890"}}},
      {"4\t5 \t 6\n", '\t', {{"4=4", "5=5", "6=6"}}},
      // A delimiter that is a digit ends the fields it is in, as any delimiter does.
      {"1020\n005\n", '0', {{"1=1", "2=2", ""}, {"", "", "5=5"}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Fields(SplitCsv(c.text, c.delimiter)), c.rows) << c.text;
  }
}

TEST(CsvTable, RowsKeepTheLinesTheyStartOn) {
  const CsvTable table = SplitCsv("a;b\r\n1;2\r\n\r\n\"3\n4\";5\r\n6;7", ';');
  ASSERT_EQ(table.rowCount(), 4);
  EXPECT_EQ(table.line(0), 1);
  EXPECT_EQ(table.line(1), 2);
  EXPECT_EQ(table.line(2), 4);  // the blank line is left out
  EXPECT_EQ(table.field(2, 0), "3\n4");
  EXPECT_EQ(table.line(3), 6);
  EXPECT_EQ(table.wholeNumber(3, 1), 7);
}

}  // namespace
}  // namespace numira
