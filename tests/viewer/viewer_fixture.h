#pragma once
// The document viewer in the headless harness, working in a fresh temporary
// directory (the current directory while the test runs) with the input
// dialog it asks for words with.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "database/nam_input.h"
#include "support/harness.h"
#include "toolkit/controls/command_button.h"
#include "toolkit/controls/list_box.h"
#include "toolkit/controls/text_box.h"
#include "viewer/get_richer.h"

namespace numira::test {

class ViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::string pattern =
        (std::filesystem::temp_directory_path() / "numira-viewer-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    std::filesystem::current_path(dir_);
    h.add<GetRicher>("GetRicher");
    h.add<NamInput>("NamInput");
    h.state().linesPerPage = 59;
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(dir_);
  }

  static void writeFile(const std::filesystem::path& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
  }
  // The document in the current directory.
  static void writeDocument(const std::string& content) { writeFile("LOTTOUSE.WWO", content); }

  // Opens the viewer as the main menu does.
  void open() {
    h.state().navigationMode = 6;
    h.app.show("GetRicher");
    h.run();
  }
  // Opens the viewer and answers the loading error it is expected to show.
  void openAnsweringError() {
    h.answer(tk::kAnswerOk);
    open();
  }

  tk::Form& viewer() { return *h.app.loadedForm("GetRicher"); }
  template <class T>
  T& control(const char* name) {
    return static_cast<T&>(*viewer().findControl(name));
  }
  tk::TextBox& box() { return control<tk::TextBox>("TextBox"); }
  tk::TextBox& status() { return control<tk::TextBox>("Text1"); }
  tk::ListBox& contents() { return control<tk::ListBox>("SelTxt"); }
  tk::CommandButton& exitButton() { return control<tk::CommandButton>("Exitbutton"); }
  std::string focused() { return h.app.activeForm()->activeControl()->name(); }
  bool inDocumentView() {
    return box().visible() && !contents().visible() && !status().visible() &&
           exitButton().caption() == "&Contents";
  }
  bool inContentsView() {
    return !box().visible() && contents().visible() && status().visible() &&
           exitButton().caption() == "E&xit to Menu";
  }

  Harness h;
  std::filesystem::path dir_;

 private:
  std::filesystem::path previous_;
};

}  // namespace numira::test
