// What reading outside JSON costs through the engine's bounded reader (nesting bound, positions for
// every error) against the JSON library's own parser, on the largest shipped file; and what masking a
// traced Adjust request costs now that the mask reads the message as JSON.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/files/Files.h"
#include "engine/json/JsonSyntax.h"
#include "host/SecretMask.h"

namespace {

const std::string& ShippedText() {
  static const std::string text =
      engine::Files::ReadAll(std::string(GRIMWICK_CONTENT_DIR) + "/Animation/StickFigure.json");
  return text;
}

void BM_JsonRead_Bounded(benchmark::State& state) {
  const std::string& text = ShippedText();
  for (auto _ : state) benchmark::DoNotOptimize(engine::ParseJson(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonRead_Bounded);

void BM_JsonRead_LibraryParse(benchmark::State& state) {
  const std::string& text = ShippedText();
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonRead_LibraryParse);

void BM_SecretMask_AsyncRequestWithAToken(benchmark::State& state) {
  const host::SecretMask mask;
  const std::string request =
      R"({"callback_tag":"AdjustBridgeInitialize0","message":"{\"token\":\"abcdef123456\",\"environment\":1,)"
      R"(\"logLevel\":0,\"eventBufferingEnabled\":false}"})";
  for (auto _ : state) benchmark::DoNotOptimize(mask.Apply(request));
}
BENCHMARK(BM_SecretMask_AsyncRequestWithAToken);

}  // namespace
