#include "core/lotomenu.h"

#include "core/database_file_commands.h"
#include "core/print_database.h"
#include "core/recovery_files.h"
#include "core/ticket_storage.h"
#include "core/undo_keys.h"
#include "toolkit/forms/application.h"

namespace numira {

Lotomenu::Lotomenu(tk::Application& app, SharedState& shared)
    : tk::Form(app, "Lotomenu", " Numira v1.5",
               tk::Props{.row = 0, .col = 0, .height = 25, .width = 80, .back = 9, .fore = 0}),
      shared_(shared) {
  LoadFile.onClick = [this] { LoadFile_Click(); };
  SaveFile.onClick = [this] { SaveFile_Click(); };
  PrintDbase.onClick = [this] { PrintDbase_Click(); };
  PickForm.onClick = [this] { PickForm_Click(); };
  DBaseForm.onClick = [this] { DBaseForm_Click(); };
  Shograph.onClick = [this] { Shograph_Click(); };
  ShoStats.onClick = [this] { ShoStats_Click(); };
  MyTickets.onClick = [this] { MyTickets_Click(); };
  Wheels.onClick = [this] { Wheels_Click(); };
  HowtoUse.onClick = [this] { HowtoUse_Click(); };
  Exit1Butt.onClick = [this] { Exit1Butt_Click(); };
}

void Lotomenu::Form_Load() {
  tk::ScreenSettings& s = app().settings();
  s.titleBack = 12;
  s.titleFore = 0;
  s.accessKey = 12;
  s.shadow = false;
  shared_.state.linesPerPage = 59;
  // The records table and the text buffers are created empty with the shared
  // state, before this form loads; nothing to clear a second time.
  show();
  OfferRecoveredDraws(app(), shared_);
}

bool Lotomenu::Form_KeyDown(const tk::KeyEvent& ev) {
  const UndoKey key = UndoKeyOf(ev);
  if (key == UndoKey::None) return false;
  UndoNote.setCaption(UndoOrRedo(app(), shared_, key, static_cast<size_t>(UndoNote.width())).line);
  return true;
}

void Lotomenu::ClearUndoNote() {
  UndoNote.setCaption("");
}

void Lotomenu::showForm(const char* name) {
  // A form that is not registered is not shown (tests register only what they need).
  if (app().hasForm(name)) app().show(name);
}

void Lotomenu::LoadFile_Click() {
  ClearUndoNote();
  LoadDatabase(app(), shared_);
}

void Lotomenu::SaveFile_Click() {
  ClearUndoNote();
  SaveDatabase(app(), shared_);
}

void Lotomenu::PrintDbase_Click() {
  PrintDatabase(shared_, app());
}

void Lotomenu::PickForm_Click() {
  showForm("Lottery");
}

void Lotomenu::DBaseForm_Click() {
  ClearUndoNote();
  showForm("Lbase");
}

void Lotomenu::showWithRecords(const char* name) {
  if (shared_.database.recordCount != 0) {
    showForm(name);
  } else {
    app().msgBox(" No Records.", tk::kOkOnly, "Help");
  }
}

void Lotomenu::Shograph_Click() {
  showWithRecords("Lgraph");
}

void Lotomenu::ShoStats_Click() {
  showWithRecords("Lstats");
}

void Lotomenu::MyTickets_Click() {
  showForm("Ltickets");
}

void Lotomenu::Wheels_Click() {
  showForm("Lwheel");
}

void Lotomenu::HowtoUse_Click() {
  shared_.state.navigationMode = 6;
  showForm("GetRicher");
}

void Lotomenu::Exit1Butt_Click() {
  AppState& st = shared_.state;
  const bool askedAboutDraws = st.fileChanged == 1 && shared_.database.recordCount != 0;
  if (askedAboutDraws) {
    const int answer = app().msgBox(st.currentFileName +
                                        " file in memory will be erased.\r\n"
                                        "Do you want to go back and Save File to Disk?.",
                                    tk::kYesNo, "Changed File in Memory");
    // Only No lets the draws go: a box closed by the program's ending leaves
    // them unsaved, for the recovery file.
    if (answer != tk::kAnswerNo) return;
  }
  // Tickets with no file to be written to would go unseen: asked about on their own, and
  // again only No lets them go.
  if (const std::string question = UnsavedTicketsQuestion(shared_); !question.empty()) {
    if (app().msgBox(question, tk::kYesNo, "My Tickets") != tk::kAnswerNo) return;
  }
  // Draws never asked about because there are none keep fileChanged as it is.
  if (st.fileChanged != 1 || askedAboutDraws) st.fileChanged = 0;
  app().end();
}

}  // namespace numira
