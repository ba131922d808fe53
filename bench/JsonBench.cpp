// Reading and compact writing of the save document with our JSON model, next to two well-known libraries
// run on the same text in the same binary. The peers write ASCII-only output like ours (non-ASCII text as
// \u escapes), so all three do the same work.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SaveDocument.h"
#include "plugin/json/Json.h"

namespace {

using Kestrune::Plugin::Json::JToken;
using Kestrune::Plugin::Json::JTokenPtr;

const std::string& SaveDocument() {
  static const std::string text = Kestrune::Bench::SaveDocumentText();
  return text;
}

// A document of about `bytes` in compact form. Up to the save document's size it is a list of records like
// the save's own (levels with stars, best scores, flags, a name, a nested position); above it,
// the save document repeated in a list, so large sizes read like many players' saves.
std::string MakeDocument(size_t bytes) {
  const std::string& save = SaveDocument();
  std::string text = "[";
  if (bytes >= save.size()) {
    do text += (text.size() > 1 ? "," : "") + save;
    while (text.size() + save.size() + 1 < bytes);
  } else {
    for (int i = 0; text.size() + 130 < bytes || i == 0; ++i) {
      if (i) text += ',';
      text += "{\"id\":" + std::to_string(i) + ",\"name\":\"Level " + std::to_string(i % 60) +
              "\",\"stars\":" + std::to_string(i % 4) + ",\"best\":" + std::to_string(1000 + i * 37) +
              ",\"done\":" + (i % 3 ? "true" : "false") + ",\"tags\":[\"quiet\",\"tap\"],\"at\":{\"x\":" +
              std::to_string(i % 9) + ",\"y\":" + std::to_string(-(i % 7)) + "},\"note\":null}";
    }
  }
  return text + "]";
}

// One text per size, made once: the sizes run in the same binary for every library.
const std::string& Document(int64_t bytes) {
  static std::map<int64_t, std::string> texts;
  auto [it, added] = texts.try_emplace(bytes);
  if (added) it->second = MakeDocument(size_t(bytes));
  return it->second;
}

void SetBytes(benchmark::State& state) {
  const std::string& text = Document(state.range(0));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
  state.counters["doc_bytes"] = double(text.size());
}

// 1 KB to 10 MB, the save document's own size among them.
void Sizes(benchmark::internal::Benchmark* b) {
  for (int64_t bytes : {int64_t(1) << 10, int64_t(SaveDocument().size()), int64_t(1) << 20, int64_t(10) << 20})
    b->Arg(bytes);
  b->Unit(benchmark::kMicrosecond);
}

void BM_JsonParse_Kestrune(benchmark::State& state) {
  const std::string& text = Document(state.range(0));
  for (auto _ : state) {
    JTokenPtr token = JToken::Parse(text);
    benchmark::DoNotOptimize(token);
  }
  SetBytes(state);
}
BENCHMARK(BM_JsonParse_Kestrune)->Apply(Sizes);

void BM_JsonParse_NlohmannOrdered(benchmark::State& state) {
  const std::string& text = Document(state.range(0));
  for (auto _ : state) {
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(text);
    benchmark::DoNotOptimize(json);
  }
  SetBytes(state);
}
BENCHMARK(BM_JsonParse_NlohmannOrdered)->Apply(Sizes);

void BM_JsonParse_RapidJson(benchmark::State& state) {
  const std::string& text = Document(state.range(0));
  for (auto _ : state) {
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    benchmark::DoNotOptimize(document);
  }
  SetBytes(state);
}
BENCHMARK(BM_JsonParse_RapidJson)->Apply(Sizes);

// Freeing a read tree on its own: a batch of documents is read untimed, then released against the clock
// (pausing the timer per document would cost more than freeing a small one). A fixed count of batches: a
// tree freed in microseconds would otherwise take minutes of untimed reading to fill the minimum time.
constexpr int kFreeBatches = 8;

template <typename Tree, typename Read>
void MeasureFree(benchmark::State& state, Read read) {
  const std::string& text = Document(state.range(0));
  const size_t batch = std::max<size_t>(1, (size_t(4) << 20) / text.size());
  for (auto _ : state) {
    std::vector<std::unique_ptr<Tree>> trees;
    trees.reserve(batch);
    for (size_t i = 0; i < batch; ++i) trees.push_back(read(text));
    const auto start = std::chrono::steady_clock::now();
    trees.clear();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.SetBytesProcessed(int64_t(state.iterations() * batch * text.size()));
  state.counters["doc_bytes"] = double(text.size());
  state.counters["per_doc"] =  // seconds
      benchmark::Counter(double(state.iterations() * batch), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_JsonFree_Kestrune(benchmark::State& state) {
  MeasureFree<JTokenPtr>(state, [](const std::string& text) { return std::make_unique<JTokenPtr>(JToken::Parse(text)); });
}
BENCHMARK(BM_JsonFree_Kestrune)->Apply(Sizes)->UseManualTime()->Iterations(kFreeBatches);

void BM_JsonFree_NlohmannOrdered(benchmark::State& state) {
  MeasureFree<nlohmann::ordered_json>(
      state, [](const std::string& text) { return std::make_unique<nlohmann::ordered_json>(nlohmann::ordered_json::parse(text)); });
}
BENCHMARK(BM_JsonFree_NlohmannOrdered)->Apply(Sizes)->UseManualTime()->Iterations(kFreeBatches);

void BM_JsonFree_RapidJson(benchmark::State& state) {
  MeasureFree<rapidjson::Document>(state, [](const std::string& text) {
    auto document = std::make_unique<rapidjson::Document>();
    document->Parse(text.data(), text.size());
    return document;
  });
}
BENCHMARK(BM_JsonFree_RapidJson)->Apply(Sizes)->UseManualTime()->Iterations(kFreeBatches);

void BM_JsonWrite_Kestrune(benchmark::State& state) {
  const JTokenPtr token = JToken::Parse(Document(state.range(0)));
  for (auto _ : state) {
    std::string text = token->ToString();
    benchmark::DoNotOptimize(text);
  }
  if (token->ToString() != Document(state.range(0))) state.SkipWithError("the written text differs from the document");
  SetBytes(state);
}
BENCHMARK(BM_JsonWrite_Kestrune)->Apply(Sizes);

void BM_JsonWrite_NlohmannOrdered(benchmark::State& state) {
  const nlohmann::ordered_json json = nlohmann::ordered_json::parse(Document(state.range(0)));
  for (auto _ : state) {
    std::string text = json.dump(-1, ' ', true);
    benchmark::DoNotOptimize(text);
  }
  SetBytes(state);
}
BENCHMARK(BM_JsonWrite_NlohmannOrdered)->Apply(Sizes);

void BM_JsonWrite_RapidJson(benchmark::State& state) {
  rapidjson::Document document;
  document.Parse(Document(state.range(0)).data(), Document(state.range(0)).size());
  for (auto _ : state) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::ASCII<>> writer(buffer);
    document.Accept(writer);
    benchmark::DoNotOptimize(buffer.GetString());
  }
  SetBytes(state);
}
BENCHMARK(BM_JsonWrite_RapidJson)->Apply(Sizes);

}  // namespace
