#include "app/form_registry.h"

#include <memory>

#include "core/lblank.h"
#include "core/lotomenu.h"
#include "database/nam_input.h"
#include "filedialog/file_open.h"

namespace numira {

void registerForms(tk::Application& app, SharedState& shared) {
  app.registerForm("Lotomenu",
                   [&shared](tk::Application& a) { return std::make_unique<Lotomenu>(a, shared); });
  app.registerForm("Lblank", [](tk::Application& a) { return std::make_unique<Lblank>(a); });
  app.registerForm("FileOpen",
                   [&shared](tk::Application& a) { return std::make_unique<FileOpen>(a, shared); });
  app.registerForm("NamInput",
                   [&shared](tk::Application& a) { return std::make_unique<NamInput>(a, shared); });
}

}  // namespace numira
