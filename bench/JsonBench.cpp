// Reading and compact writing of the save document with our JSON model, next to two well-known libraries
// run on the same text in the same binary. The peers write ASCII-only output like ours (non-ASCII text as
// \u escapes), so all three do the same work.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <string>

#include "SaveDocument.h"
#include "plugin/json/Json.h"

namespace {

using Kestrune::Plugin::Json::JToken;
using Kestrune::Plugin::Json::JTokenPtr;

// The text is built on the first call and kept until the program ends, so the returned reference
// stays valid. The benchmarks below call this before their loops, which keeps the building out of
// the timings.
const std::string& Document() {
  static const std::string text = Kestrune::Bench::SaveDocumentText();
  return text;
}

// Call this after the timing loop, when state.iterations() holds the final count. The write
// benchmarks also count the source document's size, not the length of what they wrote, so all the
// rates share one base.
void SetBytes(benchmark::State& state) {
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Document().size()));
  state.counters["doc_bytes"] = double(Document().size());
}

void BM_JsonParse_Kestrune(benchmark::State& state) {
  const std::string& text = Document();
  for (auto _ : state) {
    // The token goes out of scope inside the loop, so each iteration pays for freeing the tree as
    // well as building it.
    JTokenPtr token = JToken::Parse(text);
    benchmark::DoNotOptimize(token);
  }
  SetBytes(state);
}
BENCHMARK(BM_JsonParse_Kestrune);

void BM_JsonParse_NlohmannOrdered(benchmark::State& state) {
  const std::string& text = Document();
  for (auto _ : state) {
    // The ordered variant keeps object keys in insertion order, where plain nlohmann::json would
    // sort them.
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(text);
    benchmark::DoNotOptimize(json);
  }
  SetBytes(state);
}
BENCHMARK(BM_JsonParse_NlohmannOrdered);

void BM_JsonParse_RapidJson(benchmark::State& state) {
  const std::string& text = Document();
  for (auto _ : state) {
    // A new Document each time means no iteration reuses the memory pool of the one before.
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    benchmark::DoNotOptimize(document);
  }
  SetBytes(state);
}
BENCHMARK(BM_JsonParse_RapidJson);

void BM_JsonWrite_Kestrune(benchmark::State& state) {
  const JTokenPtr token = JToken::Parse(Document());
  for (auto _ : state) {
    std::string text = token->ToString();
    benchmark::DoNotOptimize(text);
  }
  // Checked after the loop, so the comparison adds nothing to the measured time.
  if (token->ToString() != Document()) state.SkipWithError("the written text differs from the document");
  SetBytes(state);
}
BENCHMARK(BM_JsonWrite_Kestrune);

void BM_JsonWrite_NlohmannOrdered(benchmark::State& state) {
  const nlohmann::ordered_json json = nlohmann::ordered_json::parse(Document());
  for (auto _ : state) {
    // An indent of -1 gives compact output, and the final true turns on the ASCII escaping.
    std::string text = json.dump(-1, ' ', true);
    benchmark::DoNotOptimize(text);
  }
  SetBytes(state);
}
BENCHMARK(BM_JsonWrite_NlohmannOrdered);

void BM_JsonWrite_RapidJson(benchmark::State& state) {
  rapidjson::Document document;
  document.Parse(Document().data(), Document().size());
  for (auto _ : state) {
    rapidjson::StringBuffer buffer;
    // The ASCII target encoding is what makes this writer escape non-ASCII characters; the default
    // target, UTF8, would copy them through.
    rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::ASCII<>> writer(buffer);
    document.Accept(writer);
    benchmark::DoNotOptimize(buffer.GetString());
  }
  SetBytes(state);
}
BENCHMARK(BM_JsonWrite_RapidJson);

}  // namespace
