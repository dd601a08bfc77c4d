// A record written reads back as the same fields: the reader and the writer agree.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "convert/record_format.h"
#include "support/memory_stream.h"

namespace lumodb {
namespace {

std::string WriteOne(const std::vector<std::string>& texts, char separator) {
  std::vector<FieldSlot> fields;
  for (const std::string& text : texts) fields.push_back({0, text.c_str()});
  return test::WrittenBy([&](std::FILE* out) {
    EXPECT_TRUE(WriteRecord(out, static_cast<int>(fields.size()), fields.data(), separator));
  });
}

std::vector<std::string> ReadOne(std::string line, char separator) {
  std::FILE* file = fmemopen(line.data(), line.size(), "rb");
  auto in = std::make_unique<InputStream>(file);
  std::vector<char> buffer(kRecordBufferSize);
  FieldSlot slots[kMaxFields];
  const int count = ReadRecord(*in, buffer.data(), slots, separator);
  std::fclose(file);
  std::vector<std::string> texts;
  for (int i = 0; i < count; ++i) texts.emplace_back(slots[i].text);
  return texts;
}

TEST(RecordRoundTrip, WrittenRecordsReadBackAsTheirFields) {
  using Texts = std::vector<std::string>;
  const struct {
    const char* name;
    Texts texts;
    char separator;
  } cases[] = {
      {"plain fields", {"7", "590123412345"}, ','},
      {"separator and quotes inside", {"a,b", "say \"hi\""}, ','},
      {"empty last field", {"1", ""}, ','},
      {"only an empty field", {""}, ','},
      {"empty fields in a row", {"x", "", ""}, ';'},
      {"line breaks inside", {"1", "first part\n2,4006", "x\r\ny"}, ','},
      {"empty lines inside", {"\n\na", "\n"}, '\t'},
      {"a line break and quotes", {"\"\n\""}, '|'},
  };
  for (const auto& c : cases) {
    const std::string written = WriteOne(c.texts, c.separator);
    EXPECT_EQ(ReadOne(written, c.separator), c.texts) << c.name << ": " << written;
  }
}

}  // namespace
}  // namespace lumodb
