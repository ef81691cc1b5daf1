/*
 * Checks the .LOT text format in memory, from both sides: FormatLotFile() must produce exact
 * bytes, and ParseLotFile() must accept looser layouts than the writer's while refusing broken or
 * out-of-range input. The two are also used to check each other, since a parsed file is formatted
 * again and compared with the writer's form. Databases are built with NewDatabase() and then
 * AddRecord(), which appends in call order. The last test runs the shipped sample file through
 * both functions.
 */
#include "core/lot_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace numira {
namespace {

// A fresh database on the heap, as the load command stages one.
std::unique_ptr<LotteryDatabase> NewDatabase(int16_t picks = 6, int16_t highest = 49,
                                             std::string title = "title") {
  auto db = std::make_unique<LotteryDatabase>();
  db->picksPerDraw = picks;
  db->highestNumber = highest;
  db->lotteryTitle = std::move(title);
  return db;
}

// Records and numbers count from 1, so the counter is raised before it is used as index and
// numbers[i] goes to position i + 1. Positions not given keep the fresh database's value, which
// the format tests expect to be 0. The caller must stay within the table's last row and ten
// numbers.
void AddRecord(LotteryDatabase& db, std::string date, std::vector<int16_t> numbers,
               std::string spare = "") {
  DrawRecord& record = db.records[++db.recordCount];
  record.spareText = std::move(spare);
  record.drawDate = std::move(date);
  for (size_t i = 0; i < numbers.size(); ++i) record.numbers[i + 1] = numbers[i];
}

void ExpectSameDatabase(const LotteryDatabase& expected, const LotteryDatabase& actual) {
  EXPECT_EQ(actual.recordCount, expected.recordCount);
  EXPECT_EQ(actual.picksPerDraw, expected.picksPerDraw);
  EXPECT_EQ(actual.highestNumber, expected.highestNumber);
  EXPECT_EQ(actual.lotteryTitle, expected.lotteryTitle);
  // Runs through the whole table and not just to recordCount, so anything a parse left behind the
  // last record is found too.
  for (int r = 1; r < kRecordRows; ++r) {
    const DrawRecord& x = expected.records[r];
    const DrawRecord& y = actual.records[r];
    EXPECT_EQ(y.spareText, x.spareText) << "record " << r;
    EXPECT_EQ(y.drawDate, x.drawDate) << "record " << r;
    EXPECT_EQ(y.numbers, x.numbers) << "record " << r;
  }
}

std::string ReadBytes(const std::string& path) {
  // Binary mode keeps CR LF as two bytes on every platform. A file that cannot be opened gives an
  // empty string, which the caller has to check for.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FormatLotFile, WritesHeaderAndAllTenPositionsWithCrLf) {
  auto db = NewDatabase();
  AddRecord(*db, "01-07-1995", {3, 11, 19, 27, 38, 45});
  AddRecord(*db, "01-14-1995", {1, 2, 10, 20, 48, 49});
  // Six picks are set, but ten positions are written, the unused ones as 0.
  EXPECT_EQ(FormatLotFile(*db),
            "2,6,49,\"title\"\r\n"
            "\"\",\"01-07-1995\",3,11,19,27,38,45,0,0,0,0\r\n"
            "\"\",\"01-14-1995\",1,2,10,20,48,49,0,0,0,0\r\n");
}

TEST(FormatLotFile, WritesExtremeIntegersAndAnEmptyDatabase) {
  auto db = NewDatabase(10, 60, "");
  EXPECT_EQ(FormatLotFile(*db), "0,10,60,\"\"\r\n");
  // Holds both ends of the 16-bit range and values outside 1 to 60: the writer puts out what is
  // stored and does not check it against the header.
  AddRecord(*db, "d", {-3, 0, 32767, -32768, 7, 100, 1000, 10000, -1, 60}, "x");
  EXPECT_EQ(FormatLotFile(*db),
            "1,10,60,\"\"\r\n"
            "\"x\",\"d\",-3,0,32767,-32768,7,100,1000,10000,-1,60\r\n");
}

TEST(LotFileRoundTrip, KeepsEveryFieldOfEveryRecord) {
  // The title has outer blanks and commas, which survive only because texts are written in quotes.
  auto db = NewDatabase(6, 49, "  Lotto, 6/49, Saturday  ");
  AddRecord(*db, "01-07-1995", {3, 11, 19, 27, 38, 45, 7, -8, 32767, -32768}, "spare, text ");
  AddRecord(*db, " 1/14/95 ", {-1, 0, 0, 0, 0, 0}, "");
  AddRecord(*db, "", {1, 2, 3, 4, 5, 6}, "\t");
  // Starts from zeros and an empty title, so matching header values must have come from the file.
  auto loaded = NewDatabase(0, 0, "");
  ASSERT_TRUE(ParseLotFile(FormatLotFile(*db), *loaded));
  ExpectSameDatabase(*db, *loaded);
}

TEST(LotFileRoundTrip, FillsTheTableToItsLastRow) {
  auto db = NewDatabase(10, 60, "full");
  // Date and first number differ from row to row, so a shifted or swapped record would show. The
  // 60 in position ten guards the end of the row.
  for (int r = 1; r < kRecordRows; ++r) {
    AddRecord(*db, "d" + std::to_string(r), {static_cast<int16_t>(r), 0, 0, 0, 0, 0, 0, 0, 0, 60});
  }
  auto loaded = std::make_unique<LotteryDatabase>();
  ASSERT_TRUE(ParseLotFile(FormatLotFile(*db), *loaded));
  ExpectSameDatabase(*db, *loaded);
}

TEST(ParseLotFile, RejectsMoreRecordsThanTheTableHolds) {
  auto db = NewDatabase();
  for (int r = 1; r < kRecordRows; ++r) AddRecord(*db, "d", {1, 2, 3, 4, 5, 6});
  std::string file = FormatLotFile(*db);
  // Pins the table size: the loop filled rows 1 to kRecordRows - 1, which makes 1002 records.
  ASSERT_EQ(file.substr(0, 5), "1002,");
  file.replace(0, 4, "1003");
  // Adds the record that the raised count promises. The file is then complete, and the table's
  // limit is the only reason left to refuse it.
  file += "\"\",\"d\",1,2,3,4,5,6,0,0,0,0\r\n";
  EXPECT_FALSE(ParseLotFile(file, *std::make_unique<LotteryDatabase>()));
}

TEST(FormatLotFile, ReplacesQuotesAndLineEndsSoTheFileLoadsAgain) {
  auto db = NewDatabase(6, 49, "Joe's \"big\" draw");
  // Each offending character is replaced by one other: a double quote becomes an apostrophe, and
  // CR, LF and byte 26 become a blank. CR LF thus gives two blanks in the date. Byte 26 has to go
  // because the reader takes it as the end of the file.
  AddRecord(*db, "01-07\r\n1995", {1, 2, 3, 4, 5, 6}, "a\rb\nc\x1a");
  const std::string file = FormatLotFile(*db);
  EXPECT_EQ(file,
            "1,6,49,\"Joe's 'big' draw\"\r\n"
            "\"a b c \",\"01-07  1995\",1,2,3,4,5,6,0,0,0,0\r\n");
  // The replacement happens in the output; the database in memory keeps its quotes.
  EXPECT_EQ(db->lotteryTitle, "Joe's \"big\" draw");
  auto loaded = std::make_unique<LotteryDatabase>();
  ASSERT_TRUE(ParseLotFile(file, *loaded));
  EXPECT_EQ(loaded->lotteryTitle, "Joe's 'big' draw");
  EXPECT_EQ(loaded->records[1].spareText, "a b c ");
  EXPECT_EQ(loaded->records[1].drawDate, "01-07  1995");
}

// Reader inputs: a file that loads is compared with the writer's form of what it should hold.
TEST(ParseLotFile, AcceptsLayoutsTheWriterDoesNotProduce) {
  const std::string canonical = "1,6,49,\"T\"\r\n\"\",\"d\",1,2,3,4,5,6,0,0,0,0\r\n";
  struct Case {
    const char* name;
    std::string input;
    std::string expected;
  };
  // Expected texts are in the writer's form, so they show its replacements as well. In the quoted
  // title that runs across line ends, CR LF turns into two blanks and the lone LF into one: "a  b,
  // c". Blanks inside quotes stay, while an unquoted text loses those at its end.
  const std::vector<Case> cases = {
      {"writer layout", canonical, canonical},
      {"all fields on one line", "1,6,49,\"T\",\"\",\"d\",1,2,3,4,5,6,0,0,0,0", canonical},
      {"one field per line",
       "1\r\n6\r\n49\r\n\"T\"\r\n"
       "\"\"\r\n\"d\"\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n0\r\n0\r\n0\r\n0\r\n",
       canonical},
      {"LF line ends", "1,6,49,\"T\"\n\"\",\"d\",1,2,3,4,5,6,0,0,0,0\n", canonical},
      {"lone CR line ends", "1,6,49,\"T\"\r\"\",\"d\",1,2,3,4,5,6,0,0,0,0\r", canonical},
      {"blanks and tabs before fields",
       "  1, 6,\t49,   \"T\"\r\n \"\",\t\"d\", 1, 2, 3, 4, 5, 6, 0, 0, 0, 0\r\n", canonical},
      {"blanks before the separator", "1 ,6 ,49\t,\"T\" \r\n\"\" ,\"d\",1,2,3,4,5,6 ,0,0,0,0 \r\n",
       canonical},
      {"blanks alone between integers", "1 6 49 \"T\"\r\n\"\",\"d\",1 2 3 4 5 6 0 0 0 0\r\n",
       canonical},
      {"unquoted texts lose trailing blanks",
       "1,6,49,My Lotto  \r\nspare \t,01-07-1995 ,1,2,3,4,5,6,0,0,0,0\r\n",
       "1,6,49,\"My Lotto\"\r\n\"spare\",\"01-07-1995\",1,2,3,4,5,6,0,0,0,0\r\n"},
      {"an empty unquoted text between commas", "1,6,49,\"T\"\r\n,d,1,2,3,4,5,6,0,0,0,0\r\n",
       canonical},
      {"quoted text keeps commas and blanks, drops what follows the quote",
       "1,6,49,\" a,b \"junk\r\n\"\"x,\"d\" y ,1,2,3,4,5,6,0,0,0,0\r\n",
       "1,6,49,\" a,b \"\r\n\"\",\"d\",1,2,3,4,5,6,0,0,0,0\r\n"},
      {"an unquoted text keeps a quote, saved as '", "0,6,49,Joe\"s \"big\" one\r\n",
       "0,6,49,\"Joe's 'big' one\"\r\n"},
      {"a quoted text runs across line ends", "0,6,49,\"a\r\nb,\nc\"\r\n",
       "0,6,49,\"a  b, c\"\r\n"},
      {"empty lines before fields and at the end",
       "\r\n1,6,49,\"T\"\r\n\r\n\r\n\"\",\"d\",1,2,3,4,5,6,\r\n0,0,0,0\r\n\r\n\r\n", canonical},
      {"lines after the last record", canonical + "\"\",\"e\",7,8,9\r\ngarbage \"\r\n", canonical},
      {"byte 26 ends the file", canonical + "\x1a\"\",\"e\",", canonical},
      {"byte 26 ends an unquoted text", "0,6,49,T \x1ajunk", "0,6,49,\"T\"\r\n"},
      {"integer signs and leading zeros",
       "+1,06,0049,\"T\"\r\n\"\",\"d\",-32768,+32767,-0,007,0,-1,0,0,0,0\r\n",
       "1,6,49,\"T\"\r\n\"\",\"d\",-32768,32767,0,7,0,-1,0,0,0,0\r\n"},
      {"numbers outside 1..highest are kept",
       "1,6,49,\"T\"\r\n\"\",\"d\",0,50,99,-5,60,61,1,2,3,4\r\n",
       "1,6,49,\"T\"\r\n\"\",\"d\",0,50,99,-5,60,61,1,2,3,4\r\n"},
      {"header bounds: no records, 1 pick, highest 1", "0,1,1,\"\"", "0,1,1,\"\"\r\n"},
      {"header bounds: 10 picks, highest 60", "0,10,60,x", "0,10,60,\"x\"\r\n"},
  };
  for (const Case& c : cases) {
    auto db = std::make_unique<LotteryDatabase>();
    ASSERT_TRUE(ParseLotFile(c.input, *db)) << c.name;
    // Formatting the result again checks all fields in one comparison.
    EXPECT_EQ(FormatLotFile(*db), c.expected) << c.name;
    // The row after the last record must be untouched. This matters for the input with a further
    // line "e", which lies beyond the count in the header and has to be ignored.
    EXPECT_TRUE(db->records[db->recordCount + 1].drawDate.empty()) << c.name;
  }
}

TEST(ParseLotFile, RejectsMissingMalformedAndOutOfRangeFields) {
  // A complete record, appended where the fault lies in the header, so that a missing record is
  // not the cause of the refusal.
  const std::string record = "\"\",\"d\",1,2,3,4,5,6,0,0,0,0\r\n";
  struct Case {
    const char* name;
    std::string input;
  };
  // The bounds are tested one step outside: 32768 and -32769 for integers, 0 and 11 for picks, 0
  // and 61 for the highest number, -1 and 1003 for the record count. A blank may stand in for a
  // comma, but 49 directly followed by a quote is refused.
  const std::vector<Case> cases = {
      {"empty file", ""},
      {"only blanks and empty lines", "  \r\n\r\n\t\n"},
      {"only byte 26", "\x1a" + std::string("1,6,49,\"T\"\r\n")},
      {"title missing", "0,6,49"},
      {"title missing after the comma", "0,6,49,\r\n"},
      {"more records claimed than present", "2,6,49,\"T\"\r\n" + record},
      {"record cut short", "1,6,49,\"T\"\r\n\"\",\"d\",1,2,3,4,5,6,0,0,0\r\n"},
      {"record after byte 26", "1,6,49,\"T\"\r\n\x1a" + record},
      {"byte 26 inside the last record", "1,6,49,\"T\"\r\n\"\",\"d\",1,2,3\x1a,4,5,6,0,0,0,0\r\n"},
      {"unclosed quote", "1,6,49,\"T\r\n" + record},
      {"integer with a letter", "1,6,49,\"T\"\r\n\"\",\"d\",4x,2,3,4,5,6,0,0,0,0\r\n"},
      {"empty integer", "1,6,49,\"T\"\r\n\"\",\"d\",1,,3,4,5,6,0,0,0,0\r\n"},
      {"integer above 16 bits", "1,6,49,\"T\"\r\n\"\",\"d\",99999,2,3,4,5,6,0,0,0,0\r\n"},
      {"32768", "1,6,49,\"T\"\r\n\"\",\"d\",32768,2,3,4,5,6,0,0,0,0\r\n"},
      {"-32769", "1,6,49,\"T\"\r\n\"\",\"d\",-32769,2,3,4,5,6,0,0,0,0\r\n"},
      {"many digits", "1,6,49,\"T\"\r\n\"\",\"d\",100000000000000000001,2,3,4,5,6,0,0,0,0\r\n"},
      {"decimal point", "1,6,49,\"T\"\r\n\"\",\"d\",1.5,2,3,4,5,6,0,0,0,0\r\n"},
      {"sign alone", "1,6,49,\"T\"\r\n\"\",\"d\",-,2,3,4,5,6,0,0,0,0\r\n"},
      {"quoted integer", "1,\"6\",49,\"T\"\r\n" + record},
      {"integer glued to the title", "1,6,49\"T\"\r\n" + record},
      {"recordCount 1003", "1003,6,49,\"T\"\r\n" + record},
      {"recordCount -1", "-1,6,49,\"T\"\r\n"},
      {"picksPerDraw 0", "1,0,49,\"T\"\r\n" + record},
      {"picksPerDraw 11", "1,11,49,\"T\"\r\n" + record},
      {"highestNumber 0", "1,6,0,\"T\"\r\n" + record},
      {"highestNumber 61", "1,6,61,\"T\"\r\n" + record},
  };
  for (const Case& c : cases) {
    auto db = std::make_unique<LotteryDatabase>();
    // Only the return value is checked; what a refused file leaves in the database is not, which
    // is why the load command's own tests compare memory before and after.
    EXPECT_FALSE(ParseLotFile(c.input, *db)) << c.name;
  }
}

TEST(ParseLotFile, LimitsTextsTo32767Characters) {
  for (const bool quoted : {true, false}) {
    for (const size_t length : {size_t{32767}, size_t{32768}}) {
      const std::string text(length, 'a');
      const std::string field = quoted ? "\"" + text + "\"" : text;
      // Two databases, so the title and the date are judged independently of each other.
      auto header = std::make_unique<LotteryDatabase>();
      auto record = std::make_unique<LotteryDatabase>();
      const bool title = ParseLotFile("0,6,49," + field + "\r\n", *header);
      const bool date =
          ParseLotFile("1,6,49,\"T\"\r\n\"\"," + field + ",1,2,3,4,5,6,0,0,0,0\r\n", *record);
      // The limit counts the text without its quotes: a quoted field of 32767 characters takes
      // 32769 bytes and still loads.
      EXPECT_EQ(title, length == 32767) << "quoted " << quoted << " length " << length;
      EXPECT_EQ(date, length == 32767) << "quoted " << quoted << " length " << length;
      if (title) {
        EXPECT_EQ(header->lotteryTitle, text);
      }
      if (date) {
        EXPECT_EQ(record->records[1].drawDate, text);
      }
    }
  }
}

TEST(SampleDatabase, LoadsAndSavesBackByteForByte) {
  // The macro is a string literal that joins with the path at compile time, so the test does not
  // depend on the directory it is started from.
  const std::string file = ReadBytes(NUMIRA_SOURCE_DIR "/data/SAMPLE.LOT");
  ASSERT_FALSE(file.empty());
  auto db = std::make_unique<LotteryDatabase>();
  ASSERT_TRUE(ParseLotFile(file, *db));
  EXPECT_EQ(db->recordCount, 200);
  EXPECT_EQ(db->picksPerDraw, 6);
  EXPECT_EQ(db->highestNumber, 49);
  EXPECT_EQ(db->records[1].drawDate, "01-07-1995");
  EXPECT_EQ(db->records[2].drawDate, "01-14-1995");
  for (int r = 1; r <= db->recordCount; ++r) {
    const auto& n = db->records[r].numbers;
    EXPECT_GE(n[1], 1) << "record " << r;
    EXPECT_LE(n[6], 49) << "record " << r;
    // Strictly rising order, together with the checks on the first and sixth number, keeps all six
    // within 1 to 49 and rules out duplicates.
    for (int p = 2; p <= 6; ++p) EXPECT_LT(n[p - 1], n[p]) << "record " << r;
    for (int p = 7; p <= 10; ++p) EXPECT_EQ(n[p], 0) << "record " << r;
  }
  // Holds because the sample is stored in the writer's own layout; editing it by hand with other
  // spacing or line ends would break this check.
  EXPECT_EQ(FormatLotFile(*db), file);
}

}  // namespace
}  // namespace numira
