// SPDX-License-Identifier: MIT
#include "convert/record_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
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

// One record as ReadRecord gives it, with the notes of its line.
struct Read {
  std::vector<Field> fields;
  unsigned notes;
  std::uint64_t line;
  std::uint64_t quoteLine;
};

// Reads every record of `input` as ReadRecord gives them, until it answers 0.
std::vector<Read> ReadAllNoted(const std::string& input, char separator = ',') {
  std::FILE* file = fmemopen(const_cast<char*>(input.data()), input.size(), "rb");
  auto in = std::make_unique<InputStream>(file);
  std::vector<char> line(kRecordBufferSize);
  FieldSlot slots[kMaxFields];
  std::vector<Read> records;
  while (!in->AtEnd()) {
    LineNotes notes;
    const int count = ReadRecord(*in, line.data(), slots, separator, &notes);
    if (count == 0) break;
    Read& record = records.emplace_back(Read{{}, notes.bits, notes.line, notes.quoteLine});
    for (int i = 0; i < count; ++i) record.fields.push_back({slots[i].quoted, slots[i].text});
  }
  std::fclose(file);
  return records;
}

std::vector<std::vector<Field>> ReadAll(const std::string& input) {
  std::vector<std::vector<Field>> records;
  for (const Read& read : ReadAllNoted(input)) records.push_back(read.fields);
  return records;
}

TEST(SplitField, CutsLinesIntoFields) {
  const struct {
    const char* line;
    std::vector<Field> fields;
    unsigned notes;
  } cases[] = {
      {"a,b,", {{0, "a"}, {0, "b"}, {0, ""}}, 0},
      {",", {{0, ""}, {0, ""}}, 0},
      {"a,,b", {{0, "a"}, {0, ""}, {0, "b"}}, 0},
      {"  a , b", {{0, "  a "}, {0, " b"}}, 0},
      {"\"a,b\",c", {{1, "a,b"}, {0, "c"}}, 0},
      {"\"a\"\"b\"", {{1, "a\"b"}}, 0},
      {"\"\"", {{1, ""}}, 0},
      {"\"\",", {{1, ""}, {0, ""}}, 0},
      {"x\"ab\"y,z", {{1, "ab"}, {0, "z"}}, kNoteTextBeforeQuote | kNoteTextAfterQuote},
      {"\"ab\"\"cd", {{0, "ab\"cd"}}, kNoteOpenQuote},
      {"\"ab\"x\"cd\",e", {{1, "cd"}, {0, "e"}}, kNoteTextBeforeQuote | kNoteTextAfterQuote},
      {"ab\"cd,ef", {{0, "cd,ef"}}, kNoteTextBeforeQuote | kNoteOpenQuote},
      {"a,\"", {{0, "a"}, {0, ""}}, kNoteOpenQuote},
      {"\"", {{0, ""}}, kNoteOpenQuote},
      {"a,x\"", {{0, "a"}, {0, ""}}, kNoteTextBeforeQuote | kNoteOpenQuote},
      {"\"ab\" ", {{1, "ab"}}, kNoteTextAfterQuote},
  };
  for (const auto& c : cases) {
    const auto records = ReadAllNoted(c.line);
    ASSERT_EQ(records.size(), 1u) << c.line;
    EXPECT_EQ(records[0].fields, c.fields) << c.line;
    EXPECT_EQ(records[0].notes, c.notes) << c.line;
  }
}

TEST(ReadRecord, SplitsAtTheGivenSeparator) {
  const auto records = ReadAllNoted("a;\"b;c\";d,e\n1\t2", ';');
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].fields, (std::vector<Field>{{0, "a"}, {1, "b;c"}, {0, "d,e"}}));
  EXPECT_EQ(records[1].fields, (std::vector<Field>{{0, "1\t2"}}));
}

TEST(ReadRecord, FollowsLineEndsAndTheEndOfInput) {
  const std::string long20000(20000, 'x');
  const std::string exact(kLineBufferSize - 1, 'y');
  const struct {
    const char* name;
    std::string input;
    std::vector<std::string> firstFields;  // first field of each record read
    std::vector<unsigned> notes;           // the notes of each record
    std::vector<std::uint64_t> lines;      // the line each record starts on
  } cases[] = {
      {"CR LF and LF", "a\r\nb\nc", {"a", "b", "c"}, {0, 0, 0}, {1, 2, 3}},
      {"lone CR stays", "a\rb\n", {"a\rb"}, {kNoteLoneReturn}, {1}},
      {"CR at the very end", "a\r", {"a\r"}, {kNoteLoneReturn}, {1}},
      {"empty line ends the input", "a\n\nb\n", {"a"}, {0}, {1}},
      {"CR LF empty line ends too", "a\r\n\r\nb\n", {"a"}, {0}, {1}},
      {"byte 26 ends the input", std::string("ab\x1a") + "cd\nef\n", {"ab"}, {0}, {1}},
      {"byte 26 at a line start", std::string("ab\n\x1a") + "cd\n", {"ab"}, {0}, {1}},
      {"NUL cuts the line", std::string("ab\0c,d\ne", 8), {"ab", "e"}, {kNoteNulByte, 0}, {1, 2}},
      {"NUL at a line start ends the input", std::string("a\n\0b\nc\n", 7), {"a"}, {0}, {1}},
      {"long line in pieces",
       long20000 + "\nz\n",
       {long20000.substr(0, 16383), long20000.substr(16383), "z"},
       {kNoteLongLine, 0, 0},
       {1, 1, 2}},
      {"exact line keeps its CR LF", exact + "\r\nz\n", {exact, "z"}, {0, 0}, {1, 2}},
      {"exact line keeps its LF", exact + "\nz", {exact, "z"}, {0, 0}, {1, 2}},
      {"CR after exact line starts the next",
       exact + "\rz\n",
       {exact, "\rz"},
       {kNoteLongLine, kNoteLoneReturn},
       {1, 1}},
      {"CR after exact line at the end",
       exact + "\r",
       {exact, "\r"},
       {kNoteLongLine, kNoteLoneReturn},
       {1, 1}},
      {"empty input", "", {}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto records = ReadAllNoted(c.input);
    ASSERT_EQ(records.size(), c.firstFields.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ(records[i].fields[0].text, c.firstFields[i]);
      EXPECT_EQ(records[i].notes, c.notes[i]) << i;
      EXPECT_EQ(records[i].line, c.lines[i]) << i;
    }
  }
}

// A quoted field runs across line ends; records name the line they start on.
TEST(ReadRecord, QuotedFieldsRunAcrossLines) {
  const std::string line16k(16000, 'x');
  std::string tooLong = "\"";
  for (int i = 0; i < 5; ++i) tooLong += line16k + "\n";
  tooLong += "\"\nz\n";
  std::string fourLines;
  for (int i = 0; i < 4; ++i) fourLines += line16k + "\n";
  const struct {
    const char* name;
    std::string input;
    std::vector<std::vector<Field>> records;
    std::vector<unsigned> notes;
    std::vector<std::uint64_t> lines;
    std::uint64_t quoteLine;  // of the first record
  } cases[] = {
      {"a cell with a line break",
       "Id,EAN,Note\n1,590123412345,\"first part\n2,400638133393\"\n3,871125300120,ok\n",
       {{{0, "Id"}, {0, "EAN"}, {0, "Note"}},
        {{0, "1"}, {0, "590123412345"}, {1, "first part\n2,400638133393"}},
        {{0, "3"}, {0, "871125300120"}, {0, "ok"}}},
       {0, 0, 0},
       {1, 2, 4},
       0},
      {"CR LF inside keeps CR LF",
       "\"x\r\ny\",a\r\nb\r\n",
       {{{1, "x\r\ny"}, {0, "a"}}, {{0, "b"}}},
       {0, 0},
       {1, 3},
       0},
      {"an empty line inside does not end the input",
       "\"a\n\nb\",c\nd\n",
       {{{1, "a\n\nb"}, {0, "c"}}, {{0, "d"}}},
       {0, 0},
       {1, 4},
       0},
      {"doubled quote at a line end",
       "\"a\"\"\nb\"\nc\n",
       {{{1, "a\"\nb"}}, {{0, "c"}}},
       {0, 0},
       {1, 3},
       0},
      {"closing quote ends a line", "\"a\nb\"\nc", {{{1, "a\nb"}}, {{0, "c"}}}, {0, 0}, {1, 3}, 0},
      {"never closed: runs to the end of the file",
       "1,\"abc\nxyz\n",
       {{{0, "1"}, {0, "abc\nxyz\n"}}},
       {kNoteOpenQuote},
       {1},
       1},
      {"opened on a later line of the record",
       "\"a\nb\",\"c\nd",
       {{{1, "a\nb"}, {0, "c\nd"}}},
       {kNoteOpenQuote},
       {1},
       2},
      {"a quote inside a field ends with its line",
       "1,3/4\" brass\n2,x\n",
       {{{0, "1"}, {0, " brass"}}, {{0, "2"}, {0, "x"}}},
       {kNoteTextBeforeQuote | kNoteOpenQuote, 0},
       {1, 2},
       0},
      // Cut where the room ends; the cut line's rest is a record of its own, and the closing
      // quote then opens a field that runs to the end.
      {"longer than the record room",
       tooLong,
       {{{0, fourLines + line16k.substr(0, kRecordBufferSize - 1 - fourLines.size() - 1)}},
        {{0, line16k.substr(kRecordBufferSize - 1 - fourLines.size() - 1)}},
        {{0, "\nz\n"}}},
       {kNoteLongRecord, 0, kNoteOpenQuote},
       {1, 5, 6},
       0},
      // Cut at a line piece: the quote closes on line 3, so it is not "never closed".
      {"a line of the record longer than a line piece",
       "\"a\n" + std::string(kLineBufferSize - 1, 'y') + "x\nb\"\n",
       {{{0, "a\n" + std::string(kLineBufferSize - 1, 'y')}}, {{0, "x"}}, {{0, ""}}},
       {kNoteLongLine, 0, kNoteTextBeforeQuote | kNoteOpenQuote},
       {1, 2, 3},
       0},
      {"a carriage return inside quotes is data",
       "\"a\rb\",c\r\n\"x\ny\rz\"\n",
       {{{1, "a\rb"}, {0, "c"}}, {{1, "x\ny\rz"}}},
       {0, 0},
       {1, 2},
       0},
      {"a carriage return outside quotes is noted",
       "\"a\rb\",c\rd\n",
       {{{1, "a\rb"}, {0, "c\rd"}}},
       {kNoteLoneReturn},
       {1},
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto records = ReadAllNoted(c.input);
    ASSERT_EQ(records.size(), c.records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ(records[i].fields, c.records[i]) << i;
      EXPECT_EQ(records[i].notes, c.notes[i]) << i;
      EXPECT_EQ(records[i].line, c.lines[i]) << i;
    }
    EXPECT_EQ(records[0].quoteLine, c.quoteLine);
  }
}

// What an early end leaves unread: the lines with something in them, wherever the reader stopped.
TEST(InputStream, CountsTheLinesAnEarlyEndLeavesUnread) {
  const struct {
    const char* name;
    std::string input;
    std::uint64_t unread;
  } cases[] = {
      {"only blank lines follow", "a\n\n\r\n\n", 0},
      {"lines after a blank line", "a\n\nb\n\nc", 2},
      {"byte 26 then a line", std::string("a\x1a\nb\n"), 1},
      {"rest of the line after byte 26", std::string("a\x1a") + "b", 1},
      {"byte 26 alone at the end", std::string("a\n\x1a\x1a"), 0},
  };
  for (const auto& c : cases) {
    std::FILE* file = fmemopen(const_cast<char*>(c.input.data()), c.input.size(), "rb");
    InputStream in(file);
    std::vector<char> line(kRecordBufferSize);
    FieldSlot slots[kMaxFields];
    while (ReadRecord(in, line.data(), slots, ',') > 0) {
    }
    EXPECT_EQ(in.CountUnreadLines(), c.unread) << c.name;
    EXPECT_TRUE(in.AtEnd()) << c.name;
    std::fclose(file);
  }
}

TEST(InputStream, TakesAByteOrderMarkOnlyAtTheStart) {
  const struct {
    std::string input;
    bool mark;
    std::string firstLine;
  } cases[] = {
      {"\xEF\xBB\xBFId,EAN\n", true, "Id,EAN"},
      {"\xEF\xBB\xBF", true, ""},
      {"\xEF\xBBId", false, "\xEF\xBBId"},
      {"Id\xEF\xBB\xBF", false, "Id\xEF\xBB\xBF"},
      {"", false, ""},
  };
  for (const auto& c : cases) {
    std::FILE* file = fmemopen(const_cast<char*>(c.input.data()), c.input.size(), "rb");
    InputStream in(file);
    char line[kLineBufferSize];
    EXPECT_EQ(in.TakeByteOrderMark(), c.mark) << c.input;
    in.ReadLine(line, sizeof line);
    EXPECT_EQ(line, c.firstLine);
    EXPECT_EQ(in.bytesRead(), c.input.size());
    std::fclose(file);
  }
}

TEST(ReadRecord, KeepsAtMost256Fields) {
  std::string line;
  for (int i = 1; i <= 300; ++i) line += std::to_string(i) + ",";
  const auto records = ReadAll(line + "\n");
  ASSERT_EQ(records.size(), 1u);
  ASSERT_EQ(records[0].size(), 256u);
  EXPECT_EQ(records[0][255].text, "256");
  EXPECT_EQ(ReadAllNoted(line + "\n")[0].notes, kNoteFieldsDropped);
  // A separator after the 256th field starts a 257th, which is dropped too.
  line.resize(line.find(",257"));
  EXPECT_EQ(ReadAllNoted(line + ",\n")[0].notes, kNoteFieldsDropped);
  EXPECT_EQ(ReadAllNoted(line + "\n")[0].notes, 0u);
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
      {"a line break is quoted one field per line too",
       {{0, "a\nb"}, {0, "c\r\nd"}, {0, "e\"f"}},
       '\n',
       "\"a\nb\"\r\n\"c\r\nd\"\r\ne\"\"f\r\n"},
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
