// The terminal compares every shown screen with the last one before writing:
// the cost of that comparison per key, for an unchanged screen, a one-line
// change and a whole new screen.
#include <benchmark/benchmark.h>

#include "console/screen_changes.h"

namespace querval {
namespace {

Screen changedRows(int rows) {
  Screen screen;
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < kScreenCols; ++col) screen.at(row, col) = {static_cast<std::uint8_t>('a' + col % 26), 0x1E};
  return screen;
}

void BM_ChangedCells(benchmark::State& state) {
  const Screen shown;
  const Screen wanted = changedRows(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(changedCells(&shown, wanted));
}
BENCHMARK(BM_ChangedCells)->Arg(0)->Arg(1)->Arg(kScreenRows);

}  // namespace
}  // namespace querval
