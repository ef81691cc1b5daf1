// The how-to document shipped in data/: what the viewer relies on, and every
// contents entry landing on its heading in the real document.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "viewer/document_file.h"
#include "viewer_fixture.h"

namespace numira::test {
namespace {

const std::vector<std::string> kKeywords = {"OVERVIEW", "MAIN MENU", "USING PICK", "USING DATABASE",
                                            "USING GRAPHS"};

std::string shippedDocument() {
  std::ifstream in(std::string(NUMIRA_SOURCE_DIR) + "/data/LOTTOUSE.WWO", std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// The index of the line at whose start the first occurrence of text stands, -1 if none does.
int headingLine(const std::vector<std::string>& lines, const std::string& document,
                const std::string& text) {
  const size_t first = document.find(text);
  size_t offset = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (offset == first) return static_cast<int>(i);
    offset += lines[i].size() + 2;
  }
  return -1;
}

TEST(ShippedDocument, HoldsTheHeadingsInOrderAndTheEndMarkerLast) {
  const std::string content = shippedDocument();
  ASSERT_FALSE(content.empty());
  const std::vector<std::string> lines = textLines(content);
  std::string document;
  for (const std::string& line : lines) document += line + "\r\n";
  EXPECT_LE(document.size(), 32767u);

  int previous = -1;
  for (const std::string& keyword : kKeywords) {
    SCOPED_TRACE(keyword);
    const int line = headingLine(lines, document, keyword);
    EXPECT_GT(line, previous) << "first occurrence is not a heading after the previous one";
    previous = line;
  }
  const size_t end = document.find(" End.");
  ASSERT_NE(end, std::string::npos);
  EXPECT_GT(end, document.find(kKeywords.back()));
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1));
    EXPECT_LE(lines[i].size(), 76u);
    for (char c : lines[i]) EXPECT_GE(static_cast<unsigned char>(c), 32u);
  }
}

class ShippedDocumentInViewer : public ViewerTest {};

TEST_F(ShippedDocumentInViewer, EveryEntryPutsItsHeadingAtTheTopOfTheView) {
  // Read from the data directory, as an installed program does.
  h.shared.dataDirectory = std::string(NUMIRA_SOURCE_DIR) + "/data";
  open();
  ASSERT_EQ(contents().listCount(), 5);
  const std::string content = shippedDocument();
  const std::vector<std::string> lines = textLines(content);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(kKeywords[i]);
    contents().setListIndex(i);
    h.driver.key(tk::Key::Enter);
    h.run();
    EXPECT_EQ(box().topLine(), headingLine(lines, box().text(), kKeywords[i]));
    EXPECT_EQ(h.cells(1).substr(1, kKeywords[i].size()), kKeywords[i]);
    h.driver.alt('c');
    h.run();
  }
  EXPECT_EQ(h.messageCount(), 0u);
}

}  // namespace
}  // namespace numira::test
