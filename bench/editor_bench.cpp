// The database editor holding 1000 draws: adding the 1000th through its
// handler (list text, counts, grid and one composed frame), composing one
// whole frame of the screen, and a character typed into the title box with
// the frame it changes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/sample_draws.h"
#include "database/lbase.h"
#include "support/harness.h"
#include "toolkit/controls/text_box.h"

namespace numira {
namespace {

struct Editor {
  test::Harness h;
  tk::Form* form = nullptr;
  explicit Editor(int records) {
    bench::FillSampleDraws(h.db(), records);
    h.add<Lbase>("Lbase");
    form = &h.app.show("Lbase");
    h.driver.checkDamage = false;
  }
};

void BM_AddRecordAt999(benchmark::State& state) {
  Editor e(999);
  tk::Control& calc = *e.form->findControl("CALC");
  std::vector<tk::TextBox*> boxes;
  for (tk::Control* c : e.form->controls()) {
    if (c->name() == "InNum") boxes.push_back(static_cast<tk::TextBox*>(c));
  }
  for (auto _ : state) {
    state.PauseTiming();
    e.h.db().recordCount = 999;
    for (int i = 0; i < 6; ++i) boxes[i]->setText(std::to_string(i * 7 + 3));
    state.ResumeTiming();
    calc.click();
    benchmark::DoNotOptimize(e.h.app.compose());
  }
  if (e.h.db().recordCount != 1000) state.SkipWithError("the draw was not added");
}
BENCHMARK(BM_AddRecordAt999)->Unit(benchmark::kMicrosecond);

void BM_EditorFrame1000(benchmark::State& state) {
  Editor e(1000);
  tk::ScreenSettings& settings = e.h.app.settings();
  for (auto _ : state) {
    // New settings make the next frame draw every form whole; the shadow is
    // not drawn under a full-screen form, so the frame stays the same.
    settings.shadow = !settings.shadow;
    benchmark::DoNotOptimize(e.h.app.compose());
  }
}
BENCHMARK(BM_EditorFrame1000)->Unit(benchmark::kMicrosecond);

void BM_EditorKeystroke1000(benchmark::State& state) {
  Editor e(1000);
  auto& title = static_cast<tk::TextBox&>(*e.form->findControl("InFileName"));
  title.setFocus();
  e.h.app.compose();
  tk::KeyEvent key{tk::Key::Char, 'a', 'a', false, false};
  for (auto _ : state) {
    if (title.text().size() > 20) {
      state.PauseTiming();
      title.setText("");
      e.h.app.compose();
      state.ResumeTiming();
    }
    e.form->handleKey(key);
    benchmark::DoNotOptimize(e.h.app.compose());
  }
}
BENCHMARK(BM_EditorKeystroke1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace numira
