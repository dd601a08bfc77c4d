#include "convert/record_format.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/memory_stream.h"

namespace lumodb {
namespace {

struct Field {
  int quoted;
  std::string text;
  bool operator==(const Field&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Field& f) {
  return os << (f.quoted ? "quoted " : "plain ") << '[' << f.text << ']';
}

// Reads every record of `input` as ReadRecord gives them, until it answers 0.
std::vector<std::vector<Field>> ReadAll(const std::string& input) {
  std::FILE* file = fmemopen(const_cast<char*>(input.data()), input.size(), "rb");
  auto in = std::make_unique<InputStream>(file);
  std::vector<char> line(kLineBufferSize);
  FieldSlot slots[kMaxFields];
  std::vector<std::vector<Field>> records;
  while (!in->AtEnd()) {
    const int count = ReadRecord(*in, line.data(), slots, ',');
    if (count == 0) break;
    std::vector<Field> record;
    for (int i = 0; i < count; ++i) record.push_back({slots[i].quoted, slots[i].text});
    records.push_back(record);
  }
  std::fclose(file);
  return records;
}

TEST(SplitField, CutsLinesIntoFields) {
  const struct {
    const char* line;
    std::vector<Field> fields;
  } cases[] = {
      {"a,b,", {{0, "a"}, {0, "b"}}},
      {",", {{0, ""}}},
      {"a,,b", {{0, "a"}, {0, ""}, {0, "b"}}},
      {"  a , b", {{0, "  a "}, {0, " b"}}},
      {"\"a,b\",c", {{1, "a,b"}, {0, "c"}}},
      {"x\"ab\"y,z", {{1, "ab"}, {0, "z"}}},
      {"\"a\"\"b\"", {{1, "a\"b"}}},
      {"\"ab\"\"cd", {{0, "ab\"cd"}}},
      {"\"ab\"x\"cd\",e", {{1, "cd"}, {0, "e"}}},
      {"ab\"cd,ef", {{0, "cd,ef"}}},
      {"\"\"", {{1, ""}}},
      {"a,\"", {{0, "a"}}},
      {"a,x\"", {{0, "a"}, {0, ""}}},
      {"\"\",", {{1, ""}}},
  };
  for (const auto& c : cases) {
    const auto records = ReadAll(c.line);
    ASSERT_EQ(records.size(), 1u) << c.line;
    EXPECT_EQ(records[0], c.fields) << c.line;
  }
}

TEST(ReadRecord, FollowsLineEndsAndTheEndOfInput) {
  const std::string long20000(20000, 'x');
  const std::string exact(kLineBufferSize - 1, 'y');
  const struct {
    const char* name;
    std::string input;
    std::vector<std::string> firstFields;  // first field of each record read
  } cases[] = {
      {"CR LF and LF", "a\r\nb\nc", {"a", "b", "c"}},
      {"lone CR stays", "a\rb\n", {"a\rb"}},
      {"empty line ends the input", "a\n\nb\n", {"a"}},
      {"CR LF empty line ends too", "a\r\n\r\nb\n", {"a"}},
      {"byte 26 ends the input", std::string("ab\x1a") + "cd\nef\n", {"ab"}},
      {"byte 26 at a line start", std::string("ab\n\x1a") + "cd\n", {"ab"}},
      {"long line in pieces",
       long20000 + "\nz\n",
       {long20000.substr(0, 16383), long20000.substr(16383), "z"}},
      {"exact line keeps its CR LF", exact + "\r\nz\n", {exact, "z"}},
      {"exact line keeps its LF", exact + "\nz", {exact, "z"}},
      {"CR after exact line starts the next", exact + "\rz\n", {exact, "\rz"}},
      {"CR after exact line at the end", exact + "\r", {exact, "\r"}},
      {"empty input", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto records = ReadAll(c.input);
    ASSERT_EQ(records.size(), c.firstFields.size());
    for (std::size_t i = 0; i < records.size(); ++i)
      EXPECT_EQ(records[i][0].text, c.firstFields[i]);
  }
}

TEST(ReadRecord, KeepsAtMost256Fields) {
  std::string line;
  for (int i = 1; i <= 300; ++i) line += std::to_string(i) + ",";
  const auto records = ReadAll(line + "\n");
  ASSERT_EQ(records.size(), 1u);
  ASSERT_EQ(records[0].size(), 256u);
  EXPECT_EQ(records[0][255].text, "256");
}

std::string Written(const std::vector<FieldSlot>& fields, char separator) {
  return test::WrittenBy([&](std::FILE* out) {
    EXPECT_TRUE(WriteRecord(out, static_cast<int>(fields.size()), fields.data(), separator));
  });
}

TEST(WriteRecord, QuotesAndDoublesQuotes) {
  const std::string big(20000, 'q');
  const struct {
    const char* name;
    std::vector<FieldSlot> fields;
    char separator;
    std::string bytes;
  } cases[] = {
      {"one field per line", {{1, "a"}, {0, "b\"c"}, {0, ""}}, '\n', "\"a\"\r\nb\"\"c\r\n\r\n"},
      {"joined by comma", {{1, "a"}, {0, "b\"c"}, {0, "x"}}, ',', "\"a\",\"b\"\"c\",x\r\n"},
      {"separator inside a plain field", {{0, "x,y"}, {0, "z"}}, ',', "\"x,y\",z\r\n"},
      {"empty last field on a joined line", {{0, ""}, {0, ""}}, ';', ";\"\"\r\n"},
      {"CR and LF inside with a tab separator",
       {{0, "a\rb"}, {0, "c\nd"}, {0, "e,f"}},
       '\t',
       "\"a\rb\"\t\"c\nd\"\te,f\r\n"},
      {"no cut of long fields", {{1, big.c_str()}}, '\n', "\"" + big + "\"\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Written(c.fields, c.separator), c.bytes) << c.name;
}

TEST(WriteRecord, ReportsAFailingWrite) {
  std::FILE* full = std::fopen("/dev/full", "wb");
  ASSERT_NE(full, nullptr);
  const FieldSlot field{0, "text"};
  EXPECT_FALSE(WriteRecord(full, 1, &field, '\n'));
  std::fclose(full);
}

}  // namespace
}  // namespace lumodb
