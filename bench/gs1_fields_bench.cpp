// SPDX-License-Identifier: MIT
// The join of several fields into a GS1 element string, beside the encode it feeds: what --ai,
// the C and Python pair calls and Calc's GS1() add to a record.
#include <benchmark/benchmark.h>

#include "encoder/gs1/gs1_fields.h"
#include "lumodb/barcode.h"

namespace {

// GTIN, batch, an expiry as a spreadsheet serial, a serial number: a typical label's fields.
constexpr lumodb::Gs1Field kFields[] = {
    {"01", "09506000134352"}, {"10", "L2407A"}, {"17", "46752"}, {"21", "SN000123"}};

void JoinFields(benchmark::State& state) {
  char joined[256], why[lumodb::kGs1FieldsWhySize];
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        lumodb::JoinGs1Fields(kFields, joined, sizeof joined, why, sizeof why));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(JoinFields)->Name("Gs1/JoinFields");

// The same record joined and encoded as UCC/EAN-128: the join's share of a record.
void JoinAndEncode(benchmark::State& state) {
  char joined[256], why[lumodb::kGs1FieldsWhySize];
  char human[lumodb::kOutputBufferSize], bar[lumodb::kOutputBufferSize];
  for (auto _ : state) {
    lumodb::JoinGs1Fields(kFields, joined, sizeof joined, why, sizeof why);
    benchmark::DoNotOptimize(
        lumodb::BarcodeEncode(joined, human, bar, "E128-0.BH", nullptr, nullptr));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(JoinAndEncode)->Name("Gs1/JoinAndEncode/E128-0.BH");

}  // namespace
