// The client's save path with a realistic document: every module's state merged into "AllModInfo", the
// compact text, the encryption under the shipped key and the atomic write of the main file (with its sync).
// Runs in a temporary data folder; the numbers depend on the disk's sync cost.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "SaveDocument.h"
#include "client/Client.h"
#include "client/ModArchive.h"
#include "engine/core/Paths.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "framework/Logger.h"
#include "plugin/json/JObject.h"

namespace {
using namespace Kestrune;

// A started client over a fresh data folder, its document replaced by the benchmark's.
class SavingClient {
 public:
  SavingClient() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kestrune-savebench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) dataDir_ = pattern;
    Engine::Paths::SetDataDir(dataDir_);
    runtime_.SetFixedTimeStep(1.0f / 60.0f);
    client_ = Engine::GameObject::Create("Client")->AddComponent<GameClient::Client>();
    Framework::Logger::SetEnabled(false);
    client_->PreLoad();
    bool done = false;
    client_->InitStart([&done] { done = true; });
    for (int frame = 0; frame < 600 && !done; ++frame) runtime_.Step(1.0f / 60.0f);
    started_ = done;
    client_->AllModInfo = Plugin::Json::JObject::Parse(Bench::SaveDocumentText());
  }
  ~SavingClient() {
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }

  bool Started() const { return started_ && client_->AllModInfo; }
  GameClient::Client& client() { return *client_; }

 private:
  std::filesystem::path dataDir_;
  Engine::Runtime runtime_;
  GameClient::Client* client_ = nullptr;
  bool started_ = false;
};

// What a pause or a deferred save does: every module's state, then the document to the encrypted file.
void BM_SaveAllInfo(benchmark::State& state) {
  SavingClient saving;
  if (!saving.Started()) {
    state.SkipWithError("the client did not start");
    return;
  }
  for (auto _ : state) saving.client().SaveAllInfo();
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(saving.client().AllModInfo->ToString().size()));
}
BENCHMARK(BM_SaveAllInfo)->Unit(benchmark::kMillisecond);

// The archive alone, given the document text: encryption and the atomic write.
void BM_SaveArchive(benchmark::State& state) {
  SavingClient saving;
  if (!saving.Started()) {
    state.SkipWithError("the client did not start");
    return;
  }
  const std::string text = saving.client().AllModInfo->ToString();
  for (auto _ : state) saving.client().Archive->SaveArchive(text, false);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_SaveArchive)->Unit(benchmark::kMillisecond);

}  // namespace
