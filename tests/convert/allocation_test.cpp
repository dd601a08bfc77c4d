// A run allocates per run, never per ordinary record: ten times the records, the same number of
// allocations.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include "convert/convert_file.h"
#include "support/scratch_dir.h"
#include "ui/scripted_prompt.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// Counts every allocation of the test program; the counting is all these replacements add.
void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace lumodb {
namespace {

TEST(ConvertAllocations, OrdinaryRecordsAllocateNothing) {
  const std::filesystem::path dir = test::MakeScratchDir("lumodb-allocations");
  const auto allocationsFor = [&](int records, const char* topic) {
    std::ofstream in(dir / "in.csv", std::ios::binary);
    in << "Id,EAN,Name\n";
    for (int i = 0; i < records; ++i) in << i << ",590123412345,\"Widget, " << i << "\"\n";
    in.close();
    std::filesystem::remove(dir / "out.txt");
    ConvertOptions options;
    options.inPath = (dir / "in.csv").string();
    options.outPath = (dir / "out.txt").string();
    options.topic = ReadTopic(topic);
    options.fieldNumber = 2;
    options.firstRowNames = true;
    options.separator = ',';
    ui::ScriptedPrompt prompt;
    const long before = allocations;
    const ConvertReport report = ConvertFile(prompt, options);
    const long used = allocations - before;
    EXPECT_EQ(report.recordsWritten, static_cast<std::uint64_t>(records));
    return used;
  };
  for (const char* topic : {"E13-0.BHA", "C128-0.BH"}) {
    EXPECT_EQ(allocationsFor(100, topic), allocationsFor(1000, topic)) << topic;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lumodb
