// Encrypting and decrypting the save document, as the archive does on every write and once at start-up.
// Bytes processed are plain-text bytes in both directions, so the two figures compare directly.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "SaveDocument.h"
#include "plugin/security/AESUtil.h"

namespace {
using namespace Kestrune::Plugin::Security;

// AES-256 like the shipped key; a fixed text keeps the benchmark away from assets and the data folder.
constexpr std::string_view kKey = "bench-key-0123456789abcdefghijkl";
constexpr std::string_view kIV = "bench-iv-0123456";

void BM_AesEncryptSaveDocument(benchmark::State& state) {
  const std::string text = Kestrune::Bench::SaveDocumentText();
  for (auto _ : state) {
    std::optional<std::string> cipher = AESUtil::Encrypt(text, kKey, kIV);
    benchmark::DoNotOptimize(cipher);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_AesEncryptSaveDocument);

void BM_AesDecryptSaveDocument(benchmark::State& state) {
  const std::string text = Kestrune::Bench::SaveDocumentText();
  const std::optional<std::string> cipher = AESUtil::Encrypt(text, kKey, kIV);
  if (!cipher || AESUtil::Decrypt(*cipher, kKey, kIV) != text) {
    state.SkipWithError("the save document does not round-trip");
    return;
  }
  for (auto _ : state) {
    std::optional<std::string> plain = AESUtil::Decrypt(*cipher, kKey, kIV);
    benchmark::DoNotOptimize(plain);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_AesDecryptSaveDocument);

}  // namespace
