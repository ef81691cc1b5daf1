/*
 * Runs the help form, which shows either a contents list or the document text. Form_Load reads the
 * document into the text box and fills the list; a chosen topic or an entered word then goes
 * through searchText_ to PositionCaret, which shows the text and moves the caret. The exit
 * button's caption records which view is open, so it must change together with the view. Printing
 * reads the file again from the path that loading stored.
 */
#include "viewer/get_richer.h"

#include <array>
#include <exception>

#include "core/shared_routines.h"
#include "toolkit/forms/application.h"
#include "toolkit/text/cp437.h"
#include "toolkit/text/errors.h"
#include "viewer/document_file.h"

namespace numira {

namespace {

struct Topic {
  const char* entry;    // the line of the contents list
  const char* keyword;  // the heading that starts the topic in the document
};

// The list index selects the entry here, so the order must match the list that Form_Load fills.
// Keywords are searched with exact case.
constexpr std::array<Topic, 5> kTopics = {{
    {"           Overview", "OVERVIEW"},
    {"           Main Menu", "MAIN MENU"},
    {"           Using Dori-v-Odevir", "USING PICK"},
    {"           Using the Database", "USING DATABASE"},
    {"           Using Graphs", "USING GRAPHS"},
}};

constexpr const char* kEndMarker = " End.";
// The longest document a text can hold, counting CR LF after every line.
constexpr size_t kMaxDocument = 32767;
// Exitbutton_Click compares the button's caption with this text to choose between going back and
// leaving.
constexpr const char* kContentsCaption = "&Contents";
constexpr const char* kExitCaption = "E&xit to Menu";

}  // namespace

GetRicher::GetRicher(tk::Application& app, SharedState& shared)
    : tk::Form(app, "GetRicher", "How to use the Program",
               tk::Props{.row = 0, .col = 0, .height = 25, .width = 80, .back = 9, .fore = 0}),
      shared_(shared),
      documentPath_(kDocumentName) {
  SelTxt.onDblClick = [this] { SelTxt_DblClick(); };
  SelTxt.onKeyPress = [this](int16_t& k) { SelTxt_KeyPress(k); };
  Exitbutton.onClick = [this] { Exitbutton_Click(); };
  Zippy.onClick = [this] { Zippy_Click(); };
  Ptr.onClick = [this] { Ptr_Click(); };
  TextBox.onKeyPress = [this](int16_t& k) { DiscardKey(k); };
  Text1.onKeyPress = [this](int16_t& k) { DiscardKey(k); };
  // Esc steps back: from the document to the contents, from there to the menu.
  cancelButton = &Exitbutton;
}

void GetRicher::Form_Load() {
  shared_.state.textBuffers.fill(std::string());
  TextBox.setVisible(false);
  // The form and the wait notice are put up before the read, which blocks until it is done.
  show();
  Text1.setText("          Please wait, loading large file.");
  app().refresh();
  ReadDocument();
  // An empty box means that loading failed or the document has no lines. The list then stays
  // unfilled.
  if (TextBox.text().empty()) {
    Text1.setText(" No File.");
    return;
  }
  for (const Topic& topic : kTopics) SelTxt.addItem(topic.entry);
  Text1.setText("            Table Of Contents");
  SelTxt.setListIndex(0);
  SelTxt.setFocus();
}

// Builds the text in a shared buffer with CR LF after each line, whatever line ends the file has,
// and empties that buffer again on success and failure alike.
void GetRicher::ReadDocument() {
  std::string& buffer = shared_.state.textBuffers[1];
  setCaption("How to use the Program");
  app().setMousePointer(11);
  try {
    const DocumentFile file =
        readDocumentFile(app().platform().fileSystem(), shared_.dataDirectory);
    // Stored before the size check, so a document too long for the box can still be printed.
    documentPath_ = file.path;
    for (const std::string& line : textLines(file.content)) {
      buffer += line;
      buffer += "\r\n";
      // Thrown before setText, so the box never receives part of a document.
      if (buffer.size() > kMaxDocument) throw tk::Error(tk::ErrorCode::Overflow);
    }
    TextBox.setText(buffer);
  } catch (const std::exception&) {
    app().msgBox(std::string(" File ") + kDocumentName + " is not in Directory ", tk::kOkOnly,
                 "File Loading Error");
  }
  app().setMousePointer(0);
  buffer.clear();
}

void GetRicher::SelTxt_DblClick() {
  JumpToTopic();
}

// Handles Enter (13) like a double click and hands 0 back in place of the key.
void GetRicher::SelTxt_KeyPress(int16_t& keyCode) {
  if (keyCode != 13) return;
  keyCode = 0;
  JumpToTopic();
}

void GetRicher::JumpToTopic() {
  // An empty list (no document) has no entry to jump to.
  if (SelTxt.listIndex() < 0) return;
  // Stored from 1 up, because 0 means that no topic is pending.
  pendingTopic_ = static_cast<int16_t>(SelTxt.listIndex() + 1);
  Exitbutton.setCaption(kContentsCaption);
  PositionCaret();
}

// Serves both topic jumps and word searches. The request comes in through pendingTopic_,
// wordSearch_ and searchText_, and is cleared at the end so that it cannot affect the next call.
void GetRicher::PositionCaret() {
  SelTxt.setVisible(false);
  Text1.setVisible(false);
  // With no topic pending, searchText_ keeps the word set by Zippy_Click.
  if (pendingTopic_ >= 1 && pendingTopic_ <= static_cast<int>(kTopics.size())) {
    searchText_ = kTopics[pendingTopic_ - 1].keyword;
  }
  TextBox.setVisible(true);
  TextBox.setFocus();
  if (wordSearch_) {
    SearchWord();
  } else {
    // The caret goes to the end marker first and then to the heading; if the heading is not found,
    // it remains at the marker.
    MoveToEndMarker();
    const size_t at = TextBox.text().find(searchText_);
    if (at != std::string::npos) {
      TextBox.setSelStart(static_cast<int>(at));
    } else {
      app().msgBox(" Word not found.", tk::kOkOnly, "Help");
    }
  }
  pendingTopic_ = 0;
  searchText_.clear();
}

void GetRicher::MoveToEndMarker() {
  const size_t end = TextBox.text().find(kEndMarker);
  if (end != std::string::npos) TextBox.setSelStart(static_cast<int>(end));
}

// Finds the word regardless of case and asks after each hit whether to go on. The flag is cleared
// first, so the next topic jump is not taken for a word search.
void GetRicher::SearchWord() {
  wordSearch_ = false;
  // Case mapping replaces byte for byte, so offsets found in this copy also hold in the box's
  // text.
  const std::string document = tk::lowerCase(TextBox.text());
  const std::string word = tk::lowerCase(searchText_);
  size_t start = 0;
  size_t found = std::string::npos;
  for (;;) {
    // After a hit at 10 the search resumes at 14, so a hit at 12 is passed over. A start beyond
    // the end just finds nothing.
    found = document.find(word, start);
    if (found == std::string::npos) break;
    MoveToEndMarker();
    TextBox.setSelStart(static_cast<int>(found));
    // Any answer but yes leaves found at this hit, where the caret stays. Answering yes at the
    // last hit ends the loop with nothing found and brings up the message below.
    if (app().msgBox("Go to next word ?", tk::kYesNo, "Word Found") != tk::kAnswerYes) break;
    // The next look-up starts four characters on, whatever the word's length.
    start = found + 4;
  }
  if (found != std::string::npos) {
    TextBox.setSelStart(static_cast<int>(found));
  } else {
    app().msgBox(" Word not found.", tk::kOkOnly, "Help");
  }
}

// In the document view this only returns to the contents, keeping the text loaded; in the contents
// view it clears the texts and closes the form.
void GetRicher::Exitbutton_Click() {
  if (Exitbutton.caption() == kContentsCaption) {
    TextBox.setVisible(false);
    Text1.setVisible(true);
    SelTxt.setVisible(true);
    SelTxt.setFocus();
    Exitbutton.setCaption(kExitCaption);
    return;
  }
  shared_.state.textBuffers.fill(std::string());
  TextBox.setText("");
  shared_.state.navigationMode = 0;
  unload();
}

void GetRicher::Zippy_Click() {
  app().control("NamInput", "FDNAM").setCaption(" Word to find.");
  app().showModal("NamInput");
  const std::string& word = shared_.state.inputText;
  // An empty input or "1" counts as no word and leaves the current view as it is.
  if (word.empty() || word == "1") return;
  searchText_ = word;
  wordSearch_ = true;
  Exitbutton.setCaption(kContentsCaption);
  PositionCaret();
}

void GetRicher::Ptr_Click() {
  if (app().msgBox("Want to continue printout", tk::kYesNo, "Print") != tk::kAnswerYes) return;
  try {
    PrintDocument();
  } catch (const std::exception&) {
    ShowPrinterNotReady(app());
  }
}

// Uses documentPath_, which is still the bare file name if loading found no file.
void GetRicher::PrintDocument() {
  // The file is read again: the printout does not print the box's text.
  const std::string content = app().platform().fileSystem().readFile(documentPath_);
  tk::Printer& printer = app().printer();
  const int linesPerPage = shared_.state.linesPerPage;
  printer.printLine();
  // Counts the blank line just printed. With 60 lines per page, the first page takes 59 lines of
  // text and later ones 58, after their two blank lines.
  int lineCount = 1;
  for (const std::string& line : textLines(content)) {
    ++lineCount;
    printer.tab(5);
    printer.printLine(line);
    // A page length of 0 or less turns page breaks off and keeps the remainder from dividing by
    // zero.
    if (linesPerPage > 0 && lineCount % linesPerPage == 0) {
      printer.newPage();
      printer.printLine();
      printer.printLine();
      lineCount = 2;
    }
  }
  EndPrintout(app());
}

// Keeps the text boxes read-only for typing by replacing each key with 0.
void GetRicher::DiscardKey(int16_t& keyCode) {
  keyCode = 0;
  app().beep();
}

}  // namespace numira
