// SPDX-License-Identifier: MIT
#include <lumodb/barcode.h>

#include <cstdio>
#include <cstring>

int main() {
  char human[lumodb::kOutputBufferSize], bar[lumodb::kOutputBufferSize];
  const int code = lumodb::BarcodeEncode("CODE39", human, bar, "C39-0.BHA", nullptr, nullptr);
  std::printf("%d %s %s\n", code, bar, human);
  return code == 0 && std::strcmp(bar, "*CODE39W*") == 0 ? 0 : 1;
}
