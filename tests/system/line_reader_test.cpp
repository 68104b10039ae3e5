/*
 * Reads small texts through LineReader and compares the lines, their numbers and their too-long
 * marks with a table, then checks how read and open failures are reported. InputFile opens the
 * path and lends its descriptor to the reader, which gives lines until next() comes back empty.
 * That happens at the end of the text and on an error alike, so readError() is what tells them
 * apart.
 */
#include "system/line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temporary_folder.h"
#include "system/input_file.h"

namespace querval {
namespace {

using test_support::TemporaryFolder;

struct ReadLine {
  std::string text;
  int number;
  bool tooLong;
  // Lets whole vectors of lines be compared in one expectation.
  bool operator==(const ReadLine&) const = default;
};

// Used by GoogleTest to print lines when a comparison fails; a too-long line prints as 1 (too
// long) ''.
std::ostream& operator<<(std::ostream& out, const ReadLine& line) {
  return out << line.number << (line.tooLong ? " (too long) '" : " '") << line.text << "'";
}

constexpr std::size_t kMaxBytes = 8;

struct ReaderCase {
  // Becomes part of the test's name, so it must be unique in the table and made of letters and
  // digits.
  const char* name;
  std::string text;
  std::vector<ReadLine> lines;
};

class LineReading : public ::testing::TestWithParam<ReaderCase> {};

// Every case is read in chunks of several sizes, so that line feeds,
// carriage returns and the byte-order mark also fall across two reads.
TEST_P(LineReading, GivesEveryLineWhateverTheChunks) {
  TemporaryFolder folder;
  folder.write("text", GetParam().text);
  for (const std::size_t chunk : {1u, 2u, 3u, 5u, 64u}) {
    // Opened anew for each chunk size, because reading moves the descriptor's offset to the end.
    const InputFile file(folder.file("text"));
    LineReader reader(file.fd(), kMaxBytes, chunk);
    std::vector<ReadLine> lines;
    while (const auto line = reader.next()) lines.push_back({std::string(line->text), line->number, line->tooLong});
    EXPECT_EQ(lines, GetParam().lines) << "chunks of " << chunk;
    // Shows that the lines ended because the text did, not because a read failed.
    EXPECT_EQ(reader.readError(), 0);
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, LineReading, ::testing::Values(
    ReaderCase{"Empty", "", {}},
    ReaderCase{"OneLineFeed", "\n", {{"", 1, false}}},
    ReaderCase{"LastLineWithoutFeed", "uno\ndos", {{"uno", 1, false}, {"dos", 2, false}}},
    ReaderCase{"CrLf", "uno\r\n\r\ndos\r\n", {{"uno", 1, false}, {"", 2, false}, {"dos", 3, false}}},
    ReaderCase{"CarriageReturnInsideStays", "a\rb\r\r\n", {{"a\rb\r", 1, false}}},
    ReaderCase{"ByteOrderMark", "\xEF\xBB\xBFuno\n", {{"uno", 1, false}}},
    ReaderCase{"ByteOrderMarkAlone", "\xEF\xBB\xBF", {}},
    ReaderCase{"ByteOrderMarkOnlyAtTheStart", "a\n\xEF\xBB\xBF" "b\n", {{"a", 1, false}, {"\xEF\xBB\xBF" "b", 2, false}}},
    ReaderCase{"PartOfAByteOrderMark", "\xEF\xBB\n", {{"\xEF\xBB", 1, false}}},
    ReaderCase{"AtTheBound", "12345678\n12345678\r\n", {{"12345678", 1, false}, {"12345678", 2, false}}},
    ReaderCase{"PastTheBound", "123456789\nok\n123456789\r\n", {{"", 1, true}, {"ok", 2, false}, {"", 3, true}}},
    ReaderCase{"FarPastTheBound", std::string(1000, 'x') + "\nfin", {{"", 1, true}, {"fin", 2, false}}}),
    // clang-format on
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(LineReader, AReadErrorEndsTheTextAndIsKept) {
  const InputFile memory("/proc/self/mem");  // opens, but offset 0 cannot be read
  ASSERT_TRUE(memory.isOpen());
  LineReader reader(memory.fd(), kMaxBytes);
  EXPECT_FALSE(reader.next());
  EXPECT_EQ(reader.readError(), EIO);
}

TEST(InputFile, KeepsTheReasonItCouldNotBeOpened) {
  TemporaryFolder folder;
  EXPECT_EQ(InputFile(folder.file("nada")).openError()->reason, ENOENT);
  // A folder counts as a failure to open, although a read-only open(2) would accept it.
  EXPECT_EQ(InputFile(folder.path()).openError()->reason, EISDIR);
  EXPECT_EQ(InputFile(folder.path()).openError()->path, folder.path());
  folder.write("texto", "abc");
  EXPECT_FALSE(InputFile(folder.file("texto")).openError());
}

}  // namespace
}  // namespace querval
