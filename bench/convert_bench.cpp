// ConvertFile on a generated file of a million records (an id and a 12-digit EAN field), and
// the I/O floor under it: the same file read line by line and the same output lines written,
// with and without a flush after every line end.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "convert/convert_file.h"
#include "lumodb/barcode.h"
#include "ui/prompt.h"

namespace {

constexpr int kRecords = 1'000'000;
constexpr char kTopic[] = "E13-0.BHA";
constexpr int kFieldNumber = 2;
constexpr int kLineSize = 16384;

// The appended fields of one record as ConvertFile writes them: quoted, 15 and 13 characters.
constexpr char kBarStandIn[] = "\"5JabCDekLMNOPRl\"";
constexpr char kHumanStandIn[] = "\"5901234123457\"";

// The generated input and the output paths, made once per process and removed at its end.
class BenchFiles {
 public:
  BenchFiles()
      : dir_(std::filesystem::temp_directory_path() /
             ("lumodb-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(dir_);
    input_ = (dir_ / "records.csv").string();
    output_ = (dir_ / "converted.txt").string();
    std::FILE* file = std::fopen(input_.c_str(), "wb");
    for (int i = 1; i <= kRecords; ++i) {
      const long long ean = 590000000000LL + (i * 7919LL) % 1000000000LL;
      std::fprintf(file, "%d,%012lld\n", i, ean);
    }
    inputBytes_ = std::ftell(file);
    std::fclose(file);
  }
  ~BenchFiles() { std::filesystem::remove_all(dir_); }

  const char* input() const { return input_.c_str(); }
  const char* output() const { return output_.c_str(); }
  long inputBytes() const { return inputBytes_; }

 private:
  std::filesystem::path dir_;
  std::string input_;
  std::string output_;
  long inputBytes_ = 0;
};

const BenchFiles& Files() {
  static const BenchFiles files;
  return files;
}

// Answers OK to the overwrite question and counts every notice, which a clean run never shows.
class QuietPrompt : public lumodb::ui::Prompt {
 public:
  void Notice(const char*) override { ++notices; }
  lumodb::ui::Answer Ask(const char*) override { return lumodb::ui::Answer::kOk; }
  int notices = 0;
};

void ReportRates(benchmark::State& state) {
  const double iterations = static_cast<double>(state.iterations());
  state.counters["records/s"] =
      benchmark::Counter(kRecords * iterations, benchmark::Counter::kIsRate);
  state.SetBytesProcessed(static_cast<std::int64_t>(Files().inputBytes() * iterations));
}

void ConvertRecords(benchmark::State& state) {
  const BenchFiles& files = Files();
  char bar[lumodb::kOutputBufferSize];
  if (lumodb::BarcodeEncode("590123412345", nullptr, bar, kTopic, nullptr, nullptr) !=
          lumodb::kOk ||
      std::strlen(bar) + 2 != std::strlen(kBarStandIn)) {
    state.SkipWithError("the EAN-13 encoder gives no bar code string of 15 characters");
    return;
  }
  lumodb::ConvertOptions options;
  options.inPath = files.input();
  options.outPath = files.output();
  options.topic = lumodb::ReadTopic(kTopic);
  options.fieldNumber = kFieldNumber;
  for (auto _ : state) {
    QuietPrompt prompt;
    const lumodb::ConvertReport report = lumodb::ConvertFile(prompt, options);
    if (report.recordsWritten != kRecords || report.outcome != lumodb::ConvertOutcome::kCompleted ||
        prompt.notices) {
      state.SkipWithError("the conversion did not write every record cleanly");
      return;
    }
  }
  ReportRates(state);
}

bool WriteLine(std::FILE* out, const char* text, std::size_t length, bool flush) {
  return std::fwrite(text, 1, length, out) == length && std::fwrite("\r\n", 1, 2, out) == 2 &&
         (!flush || std::fflush(out) == 0);
}

// Reads each line, cuts it at the comma and writes the four lines that the conversion writes for
// it: the two fields and two stand-ins of the appended fields' length.
bool CopyAtTheFloor(const char* inPath, const char* outPath, bool flush) {
  std::FILE* in = std::fopen(inPath, "rb");
  std::FILE* out = std::fopen(outPath, "wb");
  bool ok = in && out;
  char line[kLineSize];
  while (ok && std::fgets(line, sizeof(line), in)) {
    std::size_t length = std::strlen(line);
    if (length && line[length - 1] == '\n') --length;
    const char* comma = static_cast<const char*>(std::memchr(line, ',', length));
    if (!comma) {
      ok = false;
      break;
    }
    const std::size_t idLength = static_cast<std::size_t>(comma - line);
    ok = WriteLine(out, line, idLength, flush) &&
         WriteLine(out, comma + 1, length - idLength - 1, flush) &&
         WriteLine(out, kBarStandIn, sizeof(kBarStandIn) - 1, flush) &&
         WriteLine(out, kHumanStandIn, sizeof(kHumanStandIn) - 1, flush);
  }
  if (in) std::fclose(in);
  if (out && std::fclose(out) != 0) ok = false;
  return ok;
}

void IoFloor(benchmark::State& state, bool flush) {
  const BenchFiles& files = Files();
  for (auto _ : state) {
    if (!CopyAtTheFloor(files.input(), files.output(), flush)) {
      state.SkipWithError("the floor copy failed");
      return;
    }
  }
  ReportRates(state);
}

BENCHMARK(ConvertRecords)->Name("Convert/E13-0.BHA")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(IoFloor, flush, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(IoFloor, noflush, false)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
