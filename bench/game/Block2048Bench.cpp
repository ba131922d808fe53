// CPU cost of a 2048 move. A game is played by random swipes for 10 000 moves (a stuck board starts a new
// game), reported per move ("per_move", seconds):
//   - Rules: BlockBoard alone: the slide and merge scan, the record and the new tile.
//   - Scene: the "Block2048" scene on a headless App, one swipe and one frame per move: the board, the pooled
//     tiles replaying the record with their tweens, the score and undo display, the frame's canvas pass;
//     drawing is left out (the render interval is set past the run).
// Run: SDL_VIDEODRIVER=offscreen game_bench
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "engine/app/App.h"
#include "engine/core/Random.h"
#include "game/block2048/BlockItemManager.h"

namespace {

using Kestrune::Engine::App;
using Kestrune::Game::BlockBoard;
using Kestrune::Game::BlockItemManager;
using Kestrune::Game::MoveDirection;

constexpr int kMoves = 10000;
constexpr MoveDirection kDirections[] = {MoveDirection::Left, MoveDirection::Right, MoveDirection::Up,
                                         MoveDirection::Down};

void perMove(benchmark::State& state) {
  state.counters["per_move"] =
      benchmark::Counter(kMoves, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Block2048Rules(benchmark::State& state) {
  Kestrune::Engine::Random::Seed(2048);
  std::mt19937 swipes(7);
  for (auto _ : state) {
    BlockBoard board;
    board.RandomNumber(false);
    board.RandomNumber(false);
    for (int move = 0; move < kMoves; ++move) {
      board.Move(kDirections[swipes() % 4]);
      if (board.IsFinished()) {
        board.Clear();
        board.RandomNumber(false);
        board.RandomNumber(false);
      }
    }
    benchmark::DoNotOptimize(board.blockValues);
  }
  perMove(state);
}
BENCHMARK(BM_Block2048Rules)->Unit(benchmark::kMillisecond);

void BM_Block2048Scene(benchmark::State& state) {
  Kestrune::Engine::LaunchOptions options;
  options.headless = true;
  options.scene = "Block2048";
  options.fixedDt = 1.0 / 60.0;
  options.seed = 2048;
  auto app = std::make_unique<App>(options);
  App::SetRenderInterval(1 << 30);
  for (int i = 0; i < 3; ++i) app->RunFrame();
  BlockItemManager* manager = BlockItemManager::Instance();
  if (!manager) {
    state.SkipWithError("the Block2048 scene did not start");
    return;
  }
  std::mt19937 swipes(7);
  for (auto _ : state) {
    for (int move = 0; move < kMoves; ++move) {
      manager->Swipe(kDirections[swipes() % 4]);
      if (manager->Board().IsFinished()) manager->GameReStart();
      app->RunFrame();
    }
  }
  perMove(state);
  App::SetRenderInterval(1);
}
BENCHMARK(BM_Block2048Scene)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
