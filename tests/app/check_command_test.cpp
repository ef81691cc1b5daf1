/*
 * Runs the check command on small .LOT draws and ticket files written to a temporary tree, and
 * compares exit status, standard output and standard error. With one argument the tickets come
 * from the .TKT file of the same base name; a second argument names another tickets file. Status 0
 * goes with a report, 1 with a file that is missing or cannot be read, 2 with wrong usage.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/command_run.h"

namespace numira {
namespace {

// Three 6/49 draws of January 2026 (MM-DD-YYYY, as the editor stores them).
constexpr const char* kDraws =
    "3,6,49,\"Pick 6\"\r\n"
    "\"\",\"01-03-2026\",1,2,3,4,5,6,0,0,0,0\r\n"
    "\"\",\"01-10-2026\",1,2,3,40,41,42,0,0,0,0\r\n"
    "\"\",\"01-17-2026\",7,8,9,10,11,12,0,0,0,0\r\n";

// Office plays one line in each of four draws at half share. System has seven numbers in a pick-6
// game, so it counts as 7 lines.
constexpr const char* kTickets =
    "label,first_date,draws,share,n1,n2,n3,n4,n5,n6,n7\n"
    "Office,2026-01-03,4,1/2,1,2,3,4,5,40\n"
    "System,2026-01-10,1,1,1,2,3,40,41,42,43\n"
    "tier,prize\n"
    "price,2.00\n"
    "6,varies\n"
    "5,1000.00\n"
    "3,10.00\n";

class CheckCommandTest : public test::CommandRunTest {
 protected:
  // A run that sets no exit status gives -1, which matches none of the expected values.
  int run(const std::vector<std::string>& args) {
    return runCommand("check", args).exitStatus.value_or(-1);
  }
};

TEST_F(CheckCommandTest, PrintsTheWinsOfEachTicketThenTheTotals) {
  tree.write("work/JAN.LOT", kDraws);
  tree.write("work/JAN.TKT", kTickets);
  // Four of Office's numbers in the second draw reach no tier: not listed.
  ASSERT_EQ(run({"JAN.LOT"}), 0) << err.str();
  // Lines are 4 + 7 = 11, at 2.00 each 22.00, the undrawn draw included. System's six matches make
  // 1 line of six and 6 lines of five, so 6 x 1,000.00; the varying prize adds nothing to the sum.
  // The return is 7,000 / 22. Office counts half in the share: 4.00 + 14.00 spent, 500.00 +
  // 6,000.00 won.
  EXPECT_EQ(out.str(),
            "2026-01-03 Office (1 2 3 4 5 40): 5 numbers: 1,000.00\n"
            "2026-01-10 System (1 2 3 40 41 42 43): 6 numbers: the prize varies\n"
            "2026-01-10 System (1 2 3 40 41 42 43): 5 numbers x 6 lines: 6,000.00\n"
            "2 tickets against 3 draws, 1 draw not drawn yet\n"
            "Lines 11, spent 22.00, won 7,000.00, return 31,818.2%\n"
            "Your share: spent 18.00, won 6,500.00\n");
  EXPECT_EQ(err.str(), "");

  // No prize table, and a CSV of tickets named on the command line: every 3 or more is listed.
  tree.write("work/mine.csv",
             "label,first_date,draws,n1,n2,n3,n4,n5,n6\n"
             ",01/17/2026,1,7,8,9,20,21,22\n");
  ASSERT_EQ(run({"JAN.LOT", "mine.csv"}), 0) << err.str();
  EXPECT_EQ(out.str(),
            "2026-01-17 Ticket 1 (7 8 9 20 21 22): 3 numbers\n"
            "1 ticket against 3 draws\n"
            "No prize table: every match of 3 or more numbers is listed.\n"
            "Lines 1, spent 0.00, won 0.00\n");
}

TEST_F(CheckCommandTest, AMissingOrBadFileExits1WithItsName) {
  tree.write("work/JAN.LOT", kDraws);
  tree.write("work/BAD.LOT", "3,6,49\r\n");
  tree.write("work/BAD.TKT", "label,first_date,n1\nx,2026-01-03,99\n");
  const struct {
    std::vector<std::string> args;
    int status;
    const char* error;
  } cases[] = {
      {{"JAN.LOT"}, 1, "numira: JAN.TKT: no tickets file beside JAN.LOT\n"},
      {{"GONE.LOT"}, 1, "numira: GONE.LOT: File not found\n"},
      {{"BAD.LOT"}, 1, "numira: BAD.LOT: wrong format: not a .LOT database the program can load\n"},
      {{"JAN.LOT", "BAD.TKT"}, 1, "numira: BAD.TKT: line 2: \"99\" is no number from 1 to 60\n"},
      {{"JAN.LOT", "NONE.CSV"}, 1, "numira: NONE.CSV: File not found\n"},
      {{"JAN.TXT"}, 2, "numira: JAN.TXT: the draws must be a .LOT database\n"},
      {{}, 2, "numira: DRAWS.LOT is required\n"},
  };
  for (const auto& c : cases) {
    // Usage errors may print more after the message, so the comparison stops at the first line
    // end.
    EXPECT_EQ(run(c.args), c.status) << c.error;
    EXPECT_EQ(err.str().substr(0, err.str().find('\n') + 1), c.error);
    EXPECT_EQ(out.str(), "");
  }
}

}  // namespace
}  // namespace numira
