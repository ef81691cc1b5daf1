#include "app/form_registry.h"

#include <memory>

#include "core/lblank.h"
#include "core/lotomenu.h"
#include "database/nam_input.h"
#include "viewer/get_richer.h"

namespace numira {

void registerForms(tk::Application& app, SharedState& shared) {
  app.registerForm("Lotomenu",
                   [&shared](tk::Application& a) { return std::make_unique<Lotomenu>(a, shared); });
  app.registerForm("Lblank", [](tk::Application& a) { return std::make_unique<Lblank>(a); });
  app.registerForm("NamInput",
                   [&shared](tk::Application& a) { return std::make_unique<NamInput>(a, shared); });
  app.registerForm("GetRicher", [&shared](tk::Application& a) {
    return std::make_unique<GetRicher>(a, shared);
  });
}

}  // namespace numira
