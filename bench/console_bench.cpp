#include <benchmark/benchmark.h>

#include <string>

#include "console/console.h"
#include "tests/console/console_fixture.h"

namespace wv {
namespace {

// A full 80 x 30 screen of text, row by row as the shell's screens paint it. The last row
// ends in column 80, so every pass also scrolls the screen once.
void BM_PrintFullTextScreen(benchmark::State& state) {
  ScriptedMachine m;
  const std::string row(80, '\xDB');
  for (auto _ : state) {
    for (int r = 1; r <= 30; ++r) Console::printAt(r, 1, r % 16, row);
    benchmark::DoNotOptimize(m.video().pixels().data());
  }
  state.SetItemsProcessed(state.iterations() * 80 * 30);
}
BENCHMARK(BM_PrintFullTextScreen)->Unit(benchmark::kMicrosecond);

// The menu loop's clock line: a short text and the key poll, every pass.
void BM_ClockLineAndKeyPoll(benchmark::State& state) {
  ScriptedMachine m;
  auto script = std::make_unique<InputScript>(InputScript::parse(""));
  m.machine().setScript(std::move(script));  // no power-off: the poll goes on for ever
  for (auto _ : state) {
    Console::printAt(22, 20, 15, "12:34:56");
    benchmark::DoNotOptimize(Console::readKey());
  }
}
BENCHMARK(BM_ClockLineAndKeyPoll)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace wv
