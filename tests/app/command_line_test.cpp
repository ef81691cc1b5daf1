/*
 * Drives the program's command line in a temporary work folder and checks exit status, both output
 * streams and the files left behind. Cases cover wrong usage, the start file for the forms, import
 * from CSV, export back to CSV and the wheel command. Status 2 means the arguments could not be
 * understood, 1 that the job was refused or failed, and no status that the program should go on to
 * its forms. Several tests run commands in sequence, each depending on files the earlier ones
 * wrote.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "support/command_run.h"

namespace numira {
namespace {

// The arguments carry the command's name themselves, so no command is passed separately. The
// streams hold the output of the latest run, so a test that needs earlier text must copy it first.
class CommandLineTest : public test::CommandRunTest {
 protected:
  // Runs "numira ARGS" in the work folder.
  CommandLine run(const std::vector<std::string>& args) { return runCommand(nullptr, args); }
  std::string file(const std::string& name) { return tree.read("work/" + name); }
  bool exists(const std::string& name) { return platform.files.exists(name); }
};

// The draws stand newest first and one has its numbers out of order, so an import has to sort
// both. The last column is an extra number that must stay out of the draws.
constexpr const char* kDraws =
    "Draw;Datum;Zahl 1;Zahl 2;Zahl 3;Zusatzzahl\r\n3;15.01.2000;9;2;7;1\r\n"
    "2;08.01.2000;4;5;6;2\r\n1;01.01.2000;1;2;3;4\r\n";

TEST_F(CommandLineTest, WrongUsageExitsWith2AndTheUsageLine) {
  struct Case {
    std::vector<std::string> args;
    const char* error;  // the first line on stderr
    const char* usage;  // the start of the second
  };
  // Each command's mistakes must bring up that command's own usage line; mistakes without a
  // command bring up the general one.
  const std::vector<Case> cases = {
      {{"--colour"},
       "numira: The following argument was not expected: --colour",
       "usage: numira [FILE.LOT | FILE.csv]"},
      {{"--version", "extra"}, "numira: --version takes no arguments", "usage: numira [FILE"},
      {{"notes.txt"},
       "numira: notes.txt: FILE must be a .LOT database or a .csv draw history",
       "usage: numira [FILE"},
      {{"a.lot", "b.lot"},
       "numira: The following argument was not expected: b.lot",
       "usage: numira [FILE"},
      {{"draws.csv", "import", "a.csv", "b.lot"},
       "numira: a FILE and a command cannot be given together",
       "usage: numira import"},
      {{"import", "draws.csv"}, "numira: OUT.LOT is required", "usage: numira import"},
      {{"import", "draws.csv", "out.txt"},
       "numira: out.txt: the database to write must end in .LOT",
       "usage: numira import"},
      {{"import", "draws.csv", "out.lot", "--picks", "11"},
       "numira: --picks: Value 11 not in range 1 to 10",
       "usage: numira import"},
      {{"import", "draws.csv", "out.lot", "--highest", "61"},
       "numira: --highest: Value 61 not in range 1 to 60",
       "usage: numira import"},
      {{"import", "draws.csv", "out.lot", "--numbers", "3-x"},
       "numira: --numbers: 3-x is not FIRST-LAST (such as 3-8) or one column",
       "usage: numira import"},
      {{"import", "draws.csv", "out.lot", "--numbers", "8-3"},
       "numira: --numbers: 8-3 needs 1 <= FIRST <= LAST",
       "usage: numira import"},
      {{"import", "draws.csv", "out.lot", "--date-order", "ydm"},
       "numira: --date-order: ydm not in {ymd,dmy,mdy}",
       "usage: numira import"},
      {{"export", "a.lot", "b.txt"},
       "numira: b.txt: the file to write must end in .csv",
       "usage: numira export"},
  };
  for (const Case& c : cases) {
    const CommandLine line = run(c.args);
    EXPECT_EQ(line.exitStatus, 2) << c.args[0];
    EXPECT_EQ(out.str(), "") << c.args[0];
    // The error text is split at its first line end: the message must match exactly, the usage
    // line just by its beginning, so that options can be added to it without touching these cases.
    const std::string text = err.str();
    EXPECT_EQ(text.substr(0, text.find('\n')), c.error) << c.args[0];
    EXPECT_EQ(text.substr(text.find('\n') + 1, std::string(c.usage).size()), c.usage) << c.args[0];
  }
  // None of the refused commands may leave a file, not even an empty output.
  EXPECT_EQ(tree.names("work"), std::vector<std::string>{});
}

TEST_F(CommandLineTest, HelpVersionAndAFileToStartWith) {
  EXPECT_EQ(run({"--version"}).exitStatus, 0);
  EXPECT_EQ(out.str(), "numira 1.5\n");
  EXPECT_EQ(run({"--help"}).exitStatus, 0);
  for (const char* part : {"Usage: numira [FILE.LOT | FILE.csv]", "numira import IN.csv OUT.LOT",
                           "numira export IN.LOT OUT.csv", "--picks K", "--highest N",
                           "--numbers FIRST-LAST", "--date-column C", "--date-order ymd|dmy|mdy",
                           "--date-order dmy|mdy", "--title T", "--all", "--force", "--version"}) {
    EXPECT_NE(out.str().find(part), std::string::npos) << part;
  }
  EXPECT_EQ(err.str(), "");

  // The ending is accepted in capitals and the name is handed on as typed. The file does not exist
  // here, so parsing does not depend on finding it.
  const CommandLine start = run({"draws.CSV"});
  EXPECT_FALSE(start.exitStatus);
  EXPECT_EQ(start.startFile, "draws.CSV");
  // With no arguments there is neither a start file nor a status, which is how the forms start
  // empty.
  EXPECT_EQ(run({}).startFile, "");
  EXPECT_FALSE(run({}).exitStatus);
}

TEST_F(CommandLineTest, ImportWritesTheLotAndPrintsTheReportButNeverReplacesUnasked) {
  tree.write("work/draws.csv", kDraws);
  ASSERT_EQ(run({"import", "draws.csv", "draws.lot"}).exitStatus, 0) << err.str();
  EXPECT_EQ(err.str(), "");
  // The literal is cut after the dash's last byte because a hex escape takes in every hex digit
  // that follows, and the 5 would become part of it.
  EXPECT_EQ(out.str(),
            "read as semicolon-separated, with a header row\n"
            "dates: column 2 'Datum', day first; numbers: columns 3\xE2\x80\x93"
            "5; draw numbers: "
            "column 1 'Draw'; ignored: column 6 'Zusatzzahl'\n"
            "3 rows read: 3 draws, 0 lines skipped\n"
            "kept 3 draws of 3 numbers from 1 to 9, 01-01-2000 to 01-15-2000, title \"draws\"\n"
            "wrote draws.lot\n");
  // The header holds the record count, the picks, the highest number and the title. With no
  // options given, 3 picks come from the columns, 9 is the largest number found and the title is
  // the file's base name. Records are in date order, the row 9;2;7 is stored as 2,7,9, and unused
  // places up to ten are zero.
  const std::string written =
      "3,3,9,\"draws\"\r\n\"\",\"01-01-2000\",1,2,3,0,0,0,0,0,0,0\r\n"
      "\"\",\"01-08-2000\",4,5,6,0,0,0,0,0,0,0\r\n\"\",\"01-15-2000\",2,7,9,0,0,0,0,0,0,0\r\n";
  EXPECT_EQ(file("draws.lot"), written);

  // Even with another title the existing file stops the import, and the next checks see to it that
  // its bytes stay the same.
  EXPECT_EQ(run({"import", "draws.csv", "draws.lot", "--title", "x"}).exitStatus, 1);
  EXPECT_EQ(err.str(), "numira: draws.lot: exists; --force replaces it\n");
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(file("draws.lot"), written);

  // The platform's date order decides how dates are stored: 8 January, written 01-08-2000 above,
  // becomes 08-01-2000 in the next import.
  platform.order = tk::DateOrder::DayMonthYear;
  ASSERT_EQ(run({"import", "draws.csv", "draws.lot", "--force", "--title",
                 "Gl\xC3\xBC"
                 "ck",
                 "--picks", "2", "--highest", "9"})
                .exitStatus,
            0)
      << err.str();
  // Two picks take the first two number columns before sorting, so 9;2;7 gives 2,9 and not 2,7.
  // The title's two-byte UTF-8 letter is stored as the single byte 0x81; the literal is split
  // there because the c after it would count as a hex digit.
  EXPECT_EQ(
      file("draws.lot"),
      "3,2,9,\"Gl\x81"
      "ck\"\r\n\"\",\"01-01-2000\",1,2,0,0,0,0,0,0,0,0\r\n"
      "\"\",\"08-01-2000\",4,5,0,0,0,0,0,0,0,0\r\n\"\",\"15-01-2000\",2,9,0,0,0,0,0,0,0,0\r\n");
}

TEST_F(CommandLineTest, AFailedJobSaysWhyOnStderrExits1AndWritesNothing) {
  // 13/01 can only be day first and 01/14 only month first, so no single order reads both lines.
  tree.write("work/both.csv", "date,n1,n2\n13/01/2026,1,2\n01/14/2026,3,4\n");
  tree.write("work/old.lot", "0,6,49,\"old\"\r\n");
  // The header promises one record and none follows, which makes the file unloadable.
  tree.write("work/bad.lot", "1,6,49,\"short\"\r\n");
  tree.write("work/mixed.lot",
             "2,6,49,\"bad\"\r\n\"\",\"31-01-2020\",1,2,3,4,5,6,0,0,0,0\r\n"
             "\"\",\"01-15-2020\",1,2,3,4,5,8,0,0,0,0\r\n");
  tree.write("work/draws.csv", kDraws);
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // The cases share one folder and run in turn, so a file left by one would show in the listing
  // after the loop. In mixed.lot, choosing dmy settles the order but then record 2 has a month 15,
  // so the export still fails, now naming that record.
  const std::vector<Case> cases = {
      {{"import", "both.csv", "both.lot"},
       "numira: both.csv: the dates of column 1 'date' put the day first on some lines and the "
       "month first on others; say which with --date-order dmy|mdy\n"},
      {{"import", "gone.csv", "gone.lot"}, "numira: gone.csv: File not found\n"},
      {{"import", "old.lot", "old.lot", "--force"},
       "numira: old.lot: is the input file; nothing written\n"},
      {{"import", "draws.csv", "nowhere/draws.lot"},
       "numira: nowhere/draws.lot: the folder nowhere does not exist; nothing written\n"},
      {{"export", "old.lot", "sub/none/old.csv"},
       "numira: sub/none/old.csv: the folder sub/none does not exist; nothing written\n"},
      {{"export", "bad.lot", "bad.csv"},
       "numira: bad.lot: wrong format: not a .LOT database the program can load\n"},
      {{"export", "gone.lot", "gone.csv"}, "numira: gone.lot: File not found\n"},
      {{"export", "mixed.lot", "mixed.csv"},
       "numira: mixed.lot: record 1 (\"31-01-2020\") has the day first, record 2 "
       "(\"01-15-2020\") the month first; say which with --date-order dmy|mdy\n"},
      {{"export", "mixed.lot", "mixed.csv", "--date-order", "dmy"},
       "numira: mixed.lot: record 2: \"01-15-2020\" is not a day-first date (--date-order)\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.args).exitStatus, 1) << c.args[1];
    EXPECT_EQ(err.str(), c.error);
    EXPECT_EQ(out.str(), "");
  }
  // The listing holds just the input files: no failed job left an output, a partial file or a new
  // folder.
  EXPECT_EQ(tree.names("work"),
            (std::vector<std::string>{"bad.lot", "both.csv", "draws.csv", "mixed.lot", "old.lot"}));
  // --force permits replacing an output but not the input itself, so old.lot keeps its content.
  EXPECT_EQ(file("old.lot"), "0,6,49,\"old\"\r\n");
}

TEST_F(CommandLineTest, ExportWritesTheCsvThatImportsBack) {
  tree.write("work/draws.csv", kDraws);
  ASSERT_EQ(run({"import", "draws.csv", "draws.lot"}).exitStatus, 0);
  ASSERT_EQ(run({"export", "draws.lot", "back.csv"}).exitStatus, 0) << err.str();
  EXPECT_EQ(out.str(), "wrote back.csv: 3 draws of 3 numbers\n");
  // The CSV has ISO dates, which leave no doubt between day and month when the file is read again,
  // whatever order the database stored.
  EXPECT_EQ(file("back.csv"),
            "date,n1,n2,n3\n2000-01-01,1,2,3\n2000-01-08,4,5,6\n2000-01-15,2,7,9\n");
  EXPECT_EQ(run({"export", "draws.lot", "back.csv"}).exitStatus, 1);
  EXPECT_EQ(err.str(), "numira: back.csv: exists; --force replaces it\n");
  ASSERT_EQ(run({"import", "back.csv", "back.lot"}).exitStatus, 0);
  // The header lines differ in the title, which each import takes from its file's name, so the
  // comparison starts at the first line end and covers the records.
  EXPECT_EQ(file("back.lot").substr(file("back.lot").find('\n')),
            file("draws.lot").substr(file("draws.lot").find('\n')));
}

TEST_F(CommandLineTest, ExportSaysWhatAnImportWillNotGiveBackAndReadsDatesAsTold) {
  // As the editor took them: numbers in any order, dates in any order, a draw twice.
  tree.write("work/typed.lot",
             "3,3,9,\"typed\"\r\n\"\",\"01-08-2000\",9,2,7,0,0,0,0,0,0,0\r\n"
             "\"\",\"01-01-2000\",1,2,3,0,0,0,0,0,0,0\r\n"
             "\"\",\"01-01-2000\",1,2,3,0,0,0,0,0,0,0\r\n");
  // Differences that an import would make are reported but do not fail the export: the status
  // stays 0.
  ASSERT_EQ(run({"export", "typed.lot", "typed.csv"}).exitStatus, 0) << err.str();
  EXPECT_EQ(out.str(),
            "wrote typed.csv: 3 draws of 3 numbers\n"
            "an import of the file does not give back the database as it is:\n"
            "1 record with numbers not ascending, sorted: record 1\n"
            "1 record dated before a record above, moved into date order: record 2\n"
            "1 record the same as a record above, dropped: record 3\n");
  // The export itself changes nothing: order, unsorted numbers and the repeated draw are all
  // written as stored. Sorting and dropping would happen in a later import.
  EXPECT_EQ(file("typed.csv"),
            "date,n1,n2,n3\n2000-01-08,9,2,7\n2000-01-01,1,2,3\n2000-01-01,1,2,3\n");

  // Saved where the day comes first; no date tells.
  tree.write("work/dmy.lot", "1,3,9,\"dmy\"\r\n\"\",\"02-01-2000\",1,2,9,0,0,0,0,0,0,0\r\n");
  // 02-01-2000 is valid in both orders. Told dmy, the export must write 2 January, not 1 February.
  ASSERT_EQ(run({"export", "dmy.lot", "dmy.csv", "--date-order", "dmy"}).exitStatus, 0)
      << err.str();
  EXPECT_EQ(file("dmy.csv"), "date,n1,n2,n3\n2000-01-02,1,2,9\n");
}

// Names are matched without regard to case even where the file system tells them apart; otherwise
// draws.lot and DRAWS.LOT could end up side by side with different draws.
TEST_F(CommandLineTest, AnOutputNameMeansTheFileThatDiffersFromItOnlyInCase) {
  tree.write("work/draws.csv", kDraws);
  tree.write("work/DRAWS.LOT", "0,6,49,\"old\"\r\n");
  EXPECT_EQ(run({"import", "draws.csv", "draws.lot"}).exitStatus, 1);
  EXPECT_EQ(err.str(), "numira: draws.lot: exists as DRAWS.LOT; --force replaces it\n");
  // The input is found the same way: DRAWS.CSV opens draws.csv. The report names the file really
  // written, in its existing spelling.
  ASSERT_EQ(run({"import", "DRAWS.CSV", "draws.lot", "--force"}).exitStatus, 0) << err.str();
  EXPECT_NE(out.str().find("\nwrote DRAWS.LOT\n"), std::string::npos) << out.str();
  // Ten characters reach past the counts into the title, enough to show that the old header 0,6,49
  // is gone.
  EXPECT_EQ(file("DRAWS.LOT").substr(0, 10), "3,3,9,\"DRA");

  tree.write("work/BACK.CSV", "old");
  EXPECT_EQ(run({"export", "draws.lot", "back.csv"}).exitStatus, 1);
  EXPECT_EQ(err.str(), "numira: back.csv: exists as BACK.CSV; --force replaces it\n");
  ASSERT_EQ(run({"export", "draws.lot", "back.csv", "--force"}).exitStatus, 0) << err.str();
  EXPECT_EQ(out.str(), "wrote BACK.CSV: 3 draws of 3 numbers\n");
  EXPECT_EQ(file("BACK.CSV").substr(0, 14), "date,n1,n2,n3\n");
  // One file per name remains; neither replacement made a second one in lower case.
  EXPECT_EQ(tree.names("work"), (std::vector<std::string>{"BACK.CSV", "DRAWS.LOT", "draws.csv"}));
}

}  // namespace
}  // namespace numira

namespace numira {
namespace {

// Guarantee 2/2 means that two drawn numbers in the pool must stand together on some ticket. Seven
// numbers have 21 pairs and a ticket of three covers 3 of them, so at least 21 / 3 = 7 tickets are
// needed, and the expected wheel reaches that bound. Tickets go to standard output and the summary
// to standard error, so the tickets can be redirected alone.
TEST_F(CommandLineTest, WheelPrintsProvedTicketsAndItsSummary) {
  const std::vector<std::string> args = {"wheel",       "--pool", "1-7",     "--picks", "3",
                                         "--guarantee", "2/2",    "--steps", "5000"};
  ASSERT_EQ(run(args).exitStatus, 0) << err.str();
  // Copied because the second run below replaces the stream's content.
  const std::string tickets = out.str();
  // The Fano plane: seven lines of three numbers ascending, apart by one blank.
  EXPECT_EQ(std::count(tickets.begin(), tickets.end(), '\n'), 7);
  std::istringstream lines(tickets);
  for (std::string line; std::getline(lines, line);) {
    int a = 0, b = 0, c = 0;
    char rest = 0;
    // A result of 3 means the line ends after the third number; anything behind it would be read
    // into rest and give 4.
    EXPECT_EQ(std::sscanf(line.c_str(), "%d %d %d%c", &a, &b, &c, &rest), 3) << line;
    EXPECT_TRUE(a < b && b < c && c <= 7) << line;
    // sscanf skips extra blanks and accepts leading zeros, so the line is rebuilt from its numbers
    // to prove the exact spacing.
    EXPECT_EQ(line, std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
  }
  EXPECT_NE(err.str().find("Guarantee: 2 if 2, pool of 7\nproved over all 21 cases\n"),
            std::string::npos)
      << err.str();
  EXPECT_NE(err.str().find("Tickets: 7 (any wheel needs 7)"), std::string::npos);
  EXPECT_NE(err.str().find("Condition holds in"), std::string::npos);
  // The same seed and steps give the same wheel.
  run(args);
  // The arguments name no seed, so this also holds the default seed to a fixed value.
  EXPECT_EQ(out.str(), tickets);
}

// A guarantee or pool that can be read but not met gives status 1; text that does not parse, a
// missing option or a value out of range gives 2. Without --picks and a highest number the limits
// are 6 numbers a draw and 49, as the messages show.
TEST_F(CommandLineTest, WheelRefusalsExit1AndWrongUsage2) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;
  };
  // A null message marks cases where the wording is left open and just the usage line is looked
  // for.
  const Case cases[] = {
      {{"--pool", "1-12", "--guarantee", "5/4"},
       1,
       "numira: the guarantee 5 if 4 asks more matches (5) than numbers drawn in the pool (4)\n"},
      {{"--pool", "1-12", "--guarantee", "3/7"},
       1,
       "numira: the guarantee 3 if 7 needs 7 drawn numbers in the pool, but a draw has only 6\n"},
      {{"--pool", "1-37", "--guarantee", "3/3"}, 1, "numira: a pool of 37 numbers: at most 36\n"},
      {{"--pool", "1-12 5", "--guarantee", "3/3"},
       1,
       "numira: --pool: 5 is in the pool twice (5)\n"},
      {{"--pool", "1-12 50", "--guarantee", "3/3"},
       1,
       "numira: --pool: 50 in 50 is not from 1 to 49\n"},
      {{"--pool", "1-12", "--guarantee", "three"},
       2,
       "numira: --guarantee: three is not T/M (such as 4/4 or 3/5)\n"},
      {{"--guarantee", "3/3"}, 2, nullptr},
      {{"--pool", "1-12", "--guarantee", "3/3", "--picks", "0"}, 2, nullptr},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"wheel"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // args[0] is the command and args[1] the first option, so args[2], that option's value, labels
    // the case.
    EXPECT_EQ(run(args).exitStatus, c.status) << args[2];
    EXPECT_EQ(out.str(), "");
    if (c.message) {
      // Wrong usage appends the usage line to the message; a refusal prints the message alone.
      EXPECT_EQ(err.str(),
                std::string(c.message) +
                    (c.status == 2
                         ? "usage: numira wheel --pool POOL --guarantee T/M [--picks K] [options]\n"
                         : ""));
    } else {
      EXPECT_NE(err.str().find("usage: numira wheel"), std::string::npos) << err.str();
    }
  }
}

}  // namespace
}  // namespace numira
