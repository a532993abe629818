// The drawing work of the exit animation and the screen saver, and painting a full text screen
// cell by cell, on the machine's video as the shell drives it.

#include <benchmark/benchmark.h>

#include "console/console.h"
#include "console/graphics.h"
#include "machine/display/headless.h"
#include "machine/machine.h"

namespace wv {
namespace {

// A machine in the graphics mode, bound for the benchmark's lifetime.
class BenchMachine {
 public:
  BenchMachine()
      : machine_(MachineSettings{}, Clock::virtualAt({1995, 1, 31, 8, 0, 0}), display_),
        scope_(machine_) {
    Console::setGraphicsMode();
  }
  Video& video() { return machine_.video(); }

 private:
  HeadlessDisplay display_;
  Machine machine_;
  MachineScope scope_;
};

void BM_FloodFillWholeScreen(benchmark::State& state) {
  BenchMachine bench;
  int color = 1;
  for (auto _ : state) {
    Graphics::paint(320, 240, color);
    color = color % 15 + 1;
  }
  benchmark::DoNotOptimize(bench.video().pixel(0, 0));
}
BENCHMARK(BM_FloodFillWholeScreen)->Unit(benchmark::kMillisecond);

// The exit animation: 300 circles, each two pixels smaller and one pixel further up and left.
void BM_ExitAnimationCircles(benchmark::State& state) {
  BenchMachine bench;
  for (auto _ : state) {
    int x = 320, y = 240;
    for (int n = 0; n < 300; ++n, --x, --y) Graphics::circle(x, y + 0.1, x + y - 0.1, n % 16);
  }
  benchmark::DoNotOptimize(bench.video().pixel(0, 0));
}
BENCHMARK(BM_ExitAnimationCircles)->Unit(benchmark::kMillisecond);

void BM_FullTextScreen(benchmark::State& state) {
  BenchMachine bench;
  Video& video = bench.video();
  std::uint8_t shift = 0;
  for (auto _ : state) {
    for (int row = 1; row <= 30; ++row)
      for (int col = 1; col <= 80; ++col)
        video.putChar(row, col, std::uint8_t(32 + (row * 80 + col + shift) % 224),
                      std::uint8_t((col + shift) % 16));
    ++shift;
  }
  benchmark::DoNotOptimize(video.pixel(0, 0));
}
BENCHMARK(BM_FullTextScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wv
