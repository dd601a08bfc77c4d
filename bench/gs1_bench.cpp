// SPDX-License-Identifier: MIT
// The GS1 checks alone: an element string of five AIs read and checked against the AI table
// (goal: at most 2 µs), the same as a Digital Link URI, and UCC/EAN-128 given the bracketed form.
#include <benchmark/benchmark.h>

#include "encoder/gs1/digital_link.h"
#include "encoder/gs1/gs1.h"
#include "lumodb/barcode.h"

namespace {

constexpr char kFiveAis[] = "(01)09506000134352(17)271231(10)ABC123(21)S1234(3103)000123";
constexpr char kFiveAisUri[] =
    "https://id.gs1.org/01/09506000134352/10/ABC123/21/S1234?17=271231&3103=000123";

void Gs1CheckFiveAis(benchmark::State& state) {
  lumodb::Gs1Elements elements;
  for (auto _ : state) {
    benchmark::DoNotOptimize(lumodb::ParseElementString(kFiveAis, false, false, elements));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(Gs1CheckFiveAis);

void Gs1CheckFiveAisUri(benchmark::State& state) {
  lumodb::Gs1Elements elements;
  for (auto _ : state) {
    benchmark::DoNotOptimize(lumodb::ReadDigitalLinkUri(kFiveAisUri, elements));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(Gs1CheckFiveAisUri);

void Gs1Ucc128FiveAis(benchmark::State& state) {
  char human[lumodb::kOutputBufferSize], bar[lumodb::kOutputBufferSize];
  int humanLength = 0, barLength = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        lumodb::BarcodeEncode(kFiveAis, human, bar, "E128-0.BH", &humanLength, &barLength));
  }
}
BENCHMARK(Gs1Ucc128FiveAis);

}  // namespace
