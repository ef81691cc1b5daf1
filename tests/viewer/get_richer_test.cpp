/*
 * Runs the document viewer end to end: a test writes a document, opens the form, queues keys,
 * clicks and answers, and then checks the views, messages and printouts. The text box scrolls just
 * far enough to show its caret, so the tests check the top line as well as the caret to see how a
 * place was reached. Word searches and printouts have fixtures of their own that queue the whole
 * dialogue before it runs. Documents are found through the current directory, so tests may replace
 * or remove the file between steps.
 */
#include "viewer/get_richer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "viewer_fixture.h"

namespace numira::test {
namespace {

// The headings as they stand in the document. They pair with kEntries by position, not by wording:
// the third entry has a quite different name from its heading.
const std::vector<std::string> kKeywords = {"OVERVIEW", "MAIN MENU", "USING PICK", "USING DATABASE",
                                            "USING GRAPHS"};
const std::vector<std::string> kEntries = {
    "           Overview", "           Main Menu", "           Using Dori-v-Odevir",
    "           Using the Database", "           Using Graphs"};

// Two title lines, five topics of 31 lines each, the end marker and a tail.
struct TopicsDocument {
  std::string text;
  std::vector<int> headingLines;
  std::vector<int> headingOffsets;
  // Where the end marker's line starts, its leading blank included; -1 when the document has none.
  int endOffset = -1;
};

// A test can leave out the end marker or spell the first heading differently to see how a jump
// behaves without a match.
TopicsDocument topicsDocument(bool withEnd = true, const std::string& firstHeading = "OVERVIEW") {
  TopicsDocument doc;
  int line = 0;
  auto add = [&](const std::string& text) {
    doc.text += text + "\r\n";
    ++line;
  };
  add("  How to use the program");
  add("");
  for (size_t k = 0; k < kKeywords.size(); ++k) {
    // Line and offset are noted before the heading is added, so they point at its first character.
    doc.headingLines.push_back(line);
    doc.headingOffsets.push_back(static_cast<int>(doc.text.size()));
    add(k == 0 ? firstHeading : kKeywords[k]);
    for (int i = 1; i <= 30; ++i) {
      add("  topic " + std::to_string(k + 1) + ", line " + std::to_string(i));
    }
  }
  if (withEnd) {
    doc.endOffset = static_cast<int>(doc.text.size());
    add(" End.");
  }
  add("  after the end");
  return doc;
}

// The pages of a finished printout (the last, after the final form feed, is empty).
std::vector<std::string> pages(const std::string& job) {
  std::vector<std::string> out;
  size_t start = 0;
  // Each form feed closes a page, and what follows the last one is added after the loop. A
  // printout of one page therefore gives two strings.
  for (size_t ff; (ff = job.find('\f', start)) != std::string::npos; start = ff + 1) {
    out.push_back(job.substr(start, ff - start));
  }
  out.push_back(job.substr(start));
  return out;
}

int lineCount(const std::string& page) {
  return static_cast<int>(std::count(page.begin(), page.end(), '\n'));
}

TEST_F(ViewerTest, OpensOnTheTableOfContents) {
  writeDocument(topicsDocument().text);
  open();
  EXPECT_EQ(viewer().caption(), "How to use the Program");
  EXPECT_TRUE(inContentsView());
  EXPECT_EQ(status().text(), "            Table Of Contents");
  ASSERT_EQ(contents().listCount(), 5);
  // The entries keep their leading blanks, which centre them only by eye; the comparison is exact.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(contents().list(i), kEntries[i]);
  EXPECT_EQ(contents().listIndex(), 0);
  EXPECT_EQ(focused(), "SelTxt");
  EXPECT_EQ(box().text(), topicsDocument().text);
  EXPECT_EQ(h.app.mousePointer(), 0);
  EXPECT_EQ(h.state().textBuffers[1], "");
  EXPECT_EQ(h.messageCount(), 0u);
  // Status line in its box at the top, the list below, the three buttons.
  EXPECT_EQ(h.cells(2).substr(2, 29), "            Table Of Contents");
  EXPECT_EQ(h.cells(3).substr(1, 19), "           Overview");
  EXPECT_EQ(h.cells(7).substr(1, 23), "           Using Graphs");
  EXPECT_EQ(h.bg(9).substr(1, 78), std::string(78, 'b'));
  const std::string buttons = h.cells(23);
  // Each caption is searched for within its button's columns, so the padding around it may change.
  EXPECT_NE(buttons.substr(4, 16).find("Exit to Menu"), std::string::npos);
  EXPECT_NE(buttons.substr(32, 15).find("Word Search"), std::string::npos);
  EXPECT_NE(buttons.substr(61, 14).find("To Printer"), std::string::npos);
}

TEST_F(ViewerTest, MissingDocumentIsReportedAndLeavesAnEmptyContents) {
  openAnsweringError();
  ASSERT_EQ(h.messageCount(), 1u);
  EXPECT_EQ(h.lastMessage().text, " File LOTTOUSE.WWO is not in Directory ");
  EXPECT_EQ(h.lastMessage().title, "File Loading Error");
  EXPECT_EQ(h.lastMessage().buttons, tk::kOkOnly);
  EXPECT_EQ(status().text(), " No File.");
  EXPECT_EQ(contents().listCount(), 0);
  EXPECT_TRUE(inContentsView());
  EXPECT_EQ(h.app.mousePointer(), 0);
  // Enter in the empty list has nothing to jump to.
  h.driver.key(tk::Key::Enter);
  h.run();
  EXPECT_TRUE(inContentsView());
  h.driver.alt('x');
  h.run();
  // Alt+X closes the form even though no document was loaded.
  EXPECT_EQ(h.app.loadedForm("GetRicher"), nullptr);
  EXPECT_EQ(h.state().navigationMode, 0);
}

TEST_F(ViewerTest, LoadsLineByLineWithinTheSizeLimit) {
  // 327 lines of 98 characters and one of 65 make 32,767 with CR LF per line.
  std::string limit;
  for (int i = 0; i < 327; ++i) limit += std::string(98, 'x') + "\n";
  limit += std::string(65, 'y') + "\n";
  std::string limitWithCrLf;
  for (int i = 0; i < 327; ++i) limitWithCrLf += std::string(98, 'x') + "\r\n";
  limitWithCrLf += std::string(65, 'y') + "\r\n";
  ASSERT_EQ(limitWithCrLf.size(), 32767u);
  struct Case {
    const char* what;
    std::string file;
    std::string document;  // "" when nothing loads
    bool error;
  };
  // An empty file loads nothing but is no error, while a single empty line already makes a
  // document. In the last case the extra "z" starts a new line and so adds three characters with
  // its CR LF; the whole text is then refused, not cut off.
  const std::vector<Case> cases = {
      {"empty file", "", "", false},
      {"one empty line", "\r\n", "\r\n", false},
      {"one empty line, LF", "\n", "\r\n", false},
      {"last line without an end", "first\nsecond", "first\r\nsecond\r\n", false},
      {"lone CR and empty lines", "a\rb\r\n\r\nc", "a\r\nb\r\n\r\nc\r\n", false},
      {"end-of-file mark",
       "text\r\n\x1a"
       "rubbish\r\n",
       "text\r\n", false},
      {"exactly the limit", limit, limitWithCrLf, false},
      {"one character more", limit + "z", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeDocument(c.file);
    // Messages add up over all the cases, so each case looks at the increase.
    const size_t before = h.messageCount();
    if (c.error) {
      openAnsweringError();
    } else {
      open();
    }
    EXPECT_EQ(h.messageCount() - before, c.error ? 1u : 0u);
    EXPECT_EQ(box().text(), c.document);
    if (c.document.empty()) {
      EXPECT_EQ(status().text(), " No File.");
      EXPECT_EQ(contents().listCount(), 0);
    } else {
      EXPECT_EQ(status().text(), "            Table Of Contents");
      EXPECT_EQ(contents().listCount(), 5);
    }
    EXPECT_EQ(h.state().textBuffers[1], "");
    // The form must be gone before the next case, or open() would not start from a newly loaded
    // one.
    h.driver.alt('x');
    h.run();
    ASSERT_EQ(h.app.loadedForm("GetRicher"), nullptr);
  }
}

TEST_F(ViewerTest, FallsBackToTheDataDirectoryAndPrintsTheFileItRead) {
  std::filesystem::create_directory(dir_ / "data");
  writeFile(dir_ / "data" / "LOTTOUSE.WWO", "FROM DATA\r\n");
  // Consulted here because the current directory holds no such file; the last part of the test
  // shows the order of the two.
  h.shared.dataDirectory = (dir_ / "data").string();
  open();
  EXPECT_EQ(box().text(), "FROM DATA\r\n");
  h.driver.alt('p');
  h.answer(tk::kAnswerYes);
  h.run();
  ASSERT_EQ(h.platform.printer.jobs().size(), 1u);
  EXPECT_EQ(h.platform.printer.jobs()[0], "\n    FROM DATA\n\f");
  h.driver.alt('x');
  h.run();

  // A document in the current directory comes first.
  writeDocument("FROM HERE\r\n");
  open();
  EXPECT_EQ(box().text(), "FROM HERE\r\n");
  EXPECT_EQ(h.messageCount(), 1u);  // the printout's question only
}

TEST_F(ViewerTest, ContentsJumpPutsEachHeadingAtTheTopOfTheView) {
  const TopicsDocument doc = topicsDocument();
  writeDocument(doc.text);
  open();
  // Jumping works from the loaded text: the file is not read again.
  std::filesystem::remove("LOTTOUSE.WWO");
  // The second round starts with the caret and the view left by the first, so a jump must not
  // depend on where the last one ended.
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 5; ++i) {
      SCOPED_TRACE(kKeywords[i]);
      // Home first, because the list keeps its last selection when the view changes.
      h.driver.key(tk::Key::Home);
      for (int d = 0; d < i; ++d) h.driver.key(tk::Key::Down);
      h.driver.key(tk::Key::Enter);
      h.run();
      EXPECT_TRUE(inDocumentView());
      EXPECT_EQ(focused(), "TextBox");
      EXPECT_EQ(box().selStart(), doc.headingOffsets[i]);
      // The heading reaches the top because the caret goes to the end marker first and then back
      // up: a box scrolling upwards stops as soon as the line is in view, at its top edge.
      EXPECT_EQ(box().topLine(), doc.headingLines[i]);
      EXPECT_EQ(h.cells(1).substr(1, kKeywords[i].size()), kKeywords[i]);

      h.driver.alt('c');
      h.run();
      EXPECT_TRUE(inContentsView());
      EXPECT_EQ(contents().listIndex(), i);
      EXPECT_EQ(focused(), "SelTxt");
    }
  }
  EXPECT_EQ(h.messageCount(), 0u);
}

TEST_F(ViewerTest, DoubleClickOnAnEntryJumps) {
  const TopicsDocument doc = topicsDocument();
  writeDocument(doc.text);
  open();
  // The list starts on row 3, so its fifth entry is on row 7.
  h.driver.doubleClick(3 + 4, 15);
  h.run();
  EXPECT_TRUE(inDocumentView());
  EXPECT_EQ(box().topLine(), doc.headingLines[4]);
  EXPECT_EQ(h.cells(1).substr(1, 12), "USING GRAPHS");
}

TEST_F(ViewerTest, MixedCaseHeadingIsNotFoundAndTheCaretStaysAtTheEnd) {
  // Jumps compare the exact case, unlike the word search. The caret has already moved to the end
  // marker when the heading is not found, and it stays there.
  const TopicsDocument doc = topicsDocument(true, "Overview");
  writeDocument(doc.text);
  open();
  h.answer(tk::kAnswerOk);
  h.driver.key(tk::Key::Enter);
  h.run();
  ASSERT_EQ(h.messageCount(), 1u);
  EXPECT_EQ(h.lastMessage().text, " Word not found.");
  EXPECT_EQ(h.lastMessage().title, "Help");
  EXPECT_EQ(h.lastMessage().buttons, tk::kOkOnly);
  EXPECT_TRUE(inDocumentView());
  EXPECT_EQ(box().selStart(), doc.endOffset);
}

TEST_F(ViewerTest, WithoutTheEndMarkerTheCaretStillReachesTheHeading) {
  const TopicsDocument doc = topicsDocument(false);
  writeDocument(doc.text);
  open();
  h.driver.key(tk::Key::Down);
  h.driver.key(tk::Key::Down);
  h.driver.key(tk::Key::Enter);
  h.run();
  EXPECT_EQ(box().selStart(), doc.headingOffsets[2]);
  // Scrolled down from the top only as far as needed: the heading is the last line in view.
  EXPECT_EQ(box().topLine(), doc.headingLines[2] - box().visibleLines() + 1);
  EXPECT_EQ(h.messageCount(), 0u);
}

TEST_F(ViewerTest, TheBoxesCannotBeEditedButTheDocumentScrolls) {
  const TopicsDocument doc = topicsDocument();
  writeDocument(doc.text);
  open();
  h.driver.key(tk::Key::Enter);
  h.driver.type("ab \r");
  h.driver.key(tk::Key::Backspace);
  h.driver.key(tk::Key::Delete);
  h.run();
  EXPECT_EQ(box().text(), doc.text);
  // One beep for each refused key: four typed characters, Backspace and Delete.
  EXPECT_EQ(h.driver.beepCount(), 6);
  const int top = box().topLine();
  h.driver.key(tk::Key::PageDown);
  h.run();
  // The caret stood on the top line, so a page down moves the view by a full page.
  EXPECT_EQ(box().topLine(), top + box().visibleLines());

  h.driver.alt('c');
  h.driver.click(2, 10);  // the status line
  h.driver.type("x");
  h.run();
  EXPECT_EQ(focused(), "Text1");
  EXPECT_EQ(status().text(), "            Table Of Contents");
  EXPECT_EQ(h.driver.beepCount(), 7);
}

TEST_F(ViewerTest, EscStepsBackAndLeavingClearsTheState) {
  writeDocument(topicsDocument().text);
  open();
  h.driver.key(tk::Key::Enter);
  h.driver.type("\x1b");
  h.run();
  EXPECT_TRUE(inContentsView());
  // Put in between the two steps to show that leaving the form, not just stepping back, empties
  // the buffer.
  h.state().textBuffers[1] = "left over";
  h.driver.type("\x1b");
  h.run();
  EXPECT_EQ(h.app.loadedForm("GetRicher"), nullptr);
  EXPECT_EQ(h.state().navigationMode, 0);
  EXPECT_EQ(h.state().textBuffers[1], "");
}

// Word search: the test answers each "Go to next word ?" and records where the caret stood.
class WordSearchTest : public ViewerTest {
 protected:
  // Presses Word Search, types the word, then gives the answers in turn.
  void search(const std::string& word, const std::vector<int>& answers) {
    h.driver.alt('w');
    // The step runs later, inside run(), when search() has already returned. The word is therefore
    // captured by value, and the prompt is read while the dialog is on the screen.
    h.driver.then([this, word] {
      prompt = h.line(17);
      h.driver.type(word + "\r\r");
    });
    for (int a : answers) {
      h.driver.then([this, a] {
        EXPECT_EQ(h.lastMessage().text, "Go to next word ?");
        EXPECT_EQ(h.lastMessage().title, "Word Found");
        EXPECT_EQ(h.lastMessage().buttons, tk::kYesNo);
        // Caret and top line are noted before the answer is typed, because a Yes moves both on to
        // the next find.
        carets.push_back(box().selStart());
        tops.push_back(box().topLine());
        h.driver.type(a == tk::kAnswerYes ? "y" : "n");
      });
    }
  }
  std::string prompt;
  // One entry for each question asked, in order; tops matches it by index.
  std::vector<int> carets;
  std::vector<int> tops;
};

TEST_F(WordSearchTest, FindsEveryCaseAndAsksBeforeEachNext) {
  std::string text = "  Intro\r\n";
  for (int i = 0; i < 40; ++i) text += "  filler " + std::to_string(i) + "\r\n";
  const int first = static_cast<int>(text.size()) + 4;
  text += "  a LOTTERY here\r\n";
  for (int i = 0; i < 30; ++i) text += "  more " + std::to_string(i) + "\r\n";
  const int second = static_cast<int>(text.size()) + 2;
  text += "  Lottery there\r\n";
  const int third = static_cast<int>(text.size());
  text += "lottery\r\n End.\r\n";
  writeDocument(text);
  open();
  search("lottery", {tk::kAnswerYes, tk::kAnswerYes, tk::kAnswerYes});
  // Queued after the three answers, since the closing message appears once the third Yes finds
  // nothing more.
  h.answer(tk::kAnswerOk);
  h.run();
  EXPECT_NE(prompt.find(" Word to find."), std::string::npos);
  EXPECT_EQ(carets, (std::vector<int>{first, second, third}));
  // The first find lies far from the end: its line is the top line.
  EXPECT_EQ(tops[0], 41);
  EXPECT_EQ(h.lastMessage().text, " Word not found.");
  EXPECT_EQ(h.lastMessage().title, "Help");
  // A search without a further match leaves the caret at the last find.
  EXPECT_EQ(box().selStart(), third);
  EXPECT_TRUE(inDocumentView());
  EXPECT_EQ(focused(), "TextBox");
  // The search started from the contents view; Contents goes back there.
  h.driver.alt('c');
  h.run();
  EXPECT_TRUE(inContentsView());
}

TEST_F(WordSearchTest, NextLookUpStartsFourCharactersOn) {
  writeDocument("aaaaaa\r\n");
  open();
  // The first find is at 0, so the search goes on from 4 and skips the overlapping matches at 1, 2
  // and 3. After the find at 4 it would go on from 8, the end of the text.
  search("aa", {tk::kAnswerYes, tk::kAnswerYes});
  h.answer(tk::kAnswerOk);
  h.run();
  EXPECT_EQ(carets, (std::vector<int>{0, 4}));
  EXPECT_EQ(h.lastMessage().text, " Word not found.");
  EXPECT_EQ(box().selStart(), 4);
}

TEST_F(WordSearchTest, NoStopsAtTheWord) {
  writeDocument("one two\r\ntwo\r\n End.\r\n");
  open();
  search("TWO", {tk::kAnswerNo});
  h.run();
  // The second "two", at offset 9, is not visited.
  EXPECT_EQ(carets, (std::vector<int>{4}));
  EXPECT_EQ(box().selStart(), 4);
  EXPECT_EQ(h.messageCount(), 1u);
  EXPECT_TRUE(inDocumentView());
}

TEST_F(WordSearchTest, CancelEmptyOrOneSearchesForNothingInEitherView) {
  const TopicsDocument doc = topicsDocument();
  writeDocument(doc.text);
  open();
  // Each answer is typed into the dialog once it is up; the next search starts after it.
  auto noSearch = [this] {
    h.driver.alt('w');
    // An empty word, a lone "1" and a word given up with Esc, though "topic" occurs in the
    // document. Each is followed by a new search, and a bare Esc ends the fourth.
    for (const char* keys : {"\r\r", "1\r\r", "topic\x1b"}) {
      h.driver.then([this, keys] { h.driver.type(keys); });
      h.driver.then([this] { h.driver.alt('w'); });
    }
    h.driver.then([this] { h.driver.type("\x1b"); });
    h.run();
  };
  noSearch();
  EXPECT_TRUE(inContentsView());
  EXPECT_EQ(h.messageCount(), 0u);

  // The searches left the focus on Word Search; Shift+Tab goes back to the list.
  h.driver.key(tk::Key::BackTab);
  h.driver.key(tk::Key::Down);
  h.driver.key(tk::Key::Enter);
  h.run();
  ASSERT_TRUE(inDocumentView());
  // Noted after the jump, so that any movement caused by the four searches shows.
  const int caret = box().selStart();
  const int top = box().topLine();
  noSearch();
  EXPECT_TRUE(inDocumentView());
  EXPECT_EQ(box().selStart(), caret);
  EXPECT_EQ(box().topLine(), top);
  EXPECT_EQ(h.messageCount(), 0u);
}

TEST_F(WordSearchTest, WithoutADocumentShowsTheEmptyBox) {
  openAnsweringError();
  // No answers are needed, because nothing is found to ask about. The view changes to the document
  // all the same, with an empty box.
  search("lottery", {});
  h.answer(tk::kAnswerOk);
  h.run();
  EXPECT_EQ(h.lastMessage().text, " Word not found.");
  EXPECT_TRUE(inDocumentView());
  EXPECT_EQ(box().text(), "");
}

class PrintoutTest : public ViewerTest {
 protected:
  // Presses To Printer and answers the boxes that follow in turn.
  void print(std::initializer_list<int> answers = {tk::kAnswerYes}) {
    // The key and the answers are queued first and then handled together by run(), so the answers
    // must be in the order in which the boxes appear.
    h.driver.alt('p');
    for (int a : answers) h.answer(a);
    h.run();
  }
  static std::string document(int lines) {
    std::string text;
    for (int i = 1; i <= lines; ++i) text += "line " + std::to_string(i) + "\r\n";
    return text;
  }
};

TEST_F(PrintoutTest, PagesHoldFiftyNineLines) {
  // One line less than a full first page, exactly a full one, and one more. The first page begins
  // with one empty line and so takes 58 document lines.
  for (int lines : {57, 58, 59}) {
    SCOPED_TRACE(lines);
    writeDocument(document(lines));
    open();
    print();
    ASSERT_FALSE(h.platform.printer.jobs().empty());
    // Jobs add up over the three rounds; the last one belongs to this round.
    const std::vector<std::string> p = pages(h.platform.printer.jobs().back());
    const std::string& first = p[0];
    EXPECT_EQ(first.substr(0, 12), "\n    line 1\n");
    switch (lines) {
      case 57:
        ASSERT_EQ(p.size(), 2u);
        EXPECT_EQ(lineCount(first), 58);
        EXPECT_EQ(first.substr(first.size() - 12), "    line 57\n");
        break;
      case 58:
        ASSERT_EQ(p.size(), 3u);
        EXPECT_EQ(lineCount(first), 59);
        EXPECT_EQ(first.substr(first.size() - 12), "    line 58\n");
        EXPECT_EQ(p[1], "\n\n");
        break;
      case 59:
        ASSERT_EQ(p.size(), 3u);
        EXPECT_EQ(lineCount(first), 59);
        EXPECT_EQ(p[1], "\n\n    line 59\n");
        break;
    }
    EXPECT_EQ(p.back(), "");
    h.driver.alt('x');
    h.run();
  }
  EXPECT_EQ(h.platform.printer.jobs().size(), 3u);
}

TEST_F(PrintoutTest, LaterPagesHoldFiftySevenDocumentLines) {
  writeDocument(document(58 + 57 + 3));
  open();
  print();
  const std::vector<std::string> p = pages(h.platform.printer.jobs().at(0));
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(lineCount(p[1]), 59);
  EXPECT_EQ(p[1].substr(0, 14), "\n\n    line 59\n");
  EXPECT_EQ(p[2], "\n\n    line 116\n    line 117\n    line 118\n");
}

TEST_F(PrintoutTest, PrintsTheFileAsItIsNow) {
  writeDocument("old text\r\n");
  open();
  // The box still holds the old text, so the new lines can come only from reading the file again.
  writeDocument("new text\n\n  indented\n");
  print();
  ASSERT_EQ(h.platform.printer.jobs().size(), 1u);
  // Four blanks go before every line, even an empty one, and the line's own two blanks are kept,
  // which makes six.
  EXPECT_EQ(h.platform.printer.jobs()[0], "\n    new text\n    \n      indented\n\f");
  ASSERT_EQ(h.messageCount(), 1u);
  EXPECT_EQ(h.lastMessage().text, "Want to continue printout");
  EXPECT_EQ(h.lastMessage().title, "Print");
  EXPECT_EQ(h.lastMessage().buttons, tk::kYesNo);
}

TEST_F(PrintoutTest, NoPrintsNothingAndOpensNoFile) {
  writeDocument(document(3));
  open();
  // With the file gone, an attempt to open it would bring up a second message.
  std::filesystem::remove("LOTTOUSE.WWO");
  print({tk::kAnswerNo});
  EXPECT_TRUE(h.platform.printer.jobs().empty());
  EXPECT_EQ(h.messageCount(), 1u);  // no "Printer not ready": the file was not opened
  EXPECT_TRUE(inContentsView());
}

TEST_F(PrintoutTest, FailuresShowPrinterNotReady) {
  struct Case {
    const char* what;
    bool removeFile;
    bool offline;
    int failAtWrite;
  };
  for (const Case& c :
       {Case{"document missing", true, false, 0}, Case{"printer off line", false, true, 0},
        Case{"printer fails part way", false, false, 20}}) {
    SCOPED_TRACE(c.what);
    // Brings back the file that the first case removed. With 70 lines there is enough to print for
    // the failure set at write 20 to strike in the middle of the job.
    writeDocument(document(70));
    open();
    if (c.removeFile) std::filesystem::remove("LOTTOUSE.WWO");
    h.platform.printer.offline = c.offline;
    if (c.failAtWrite > 0) h.platform.printer.failAtWrite = c.failAtWrite;
    // Yes starts the printout, and OK closes the message about the failure.
    print({tk::kAnswerYes, tk::kAnswerOk});
    EXPECT_EQ(h.lastMessage().text, "Printer not ready");
    EXPECT_EQ(h.lastMessage().title, "Help");
    // Lines printed before the failure are dropped too; no partial job is left.
    EXPECT_TRUE(h.platform.printer.jobs().empty());
    // The printer is shared by all the cases, so its faults are cleared before the next one.
    h.platform.printer.offline = false;
    h.platform.printer.failAtWrite.reset();
    h.driver.alt('x');
    h.run();
  }
}

}  // namespace
}  // namespace numira::test
