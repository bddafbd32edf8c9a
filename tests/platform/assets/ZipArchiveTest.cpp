/*
 * Checks that a zip archive is judged in two stages. Opening looks at what the entries declare,
 * such as names, sizes and methods, and refuses the whole archive if one of them breaks a rule.
 * Reading unpacks a single entry and holds its data against the declared size and checksum. The
 * tests build archives from ZipFile descriptions, whose fields can make an entry declare something
 * other than its data, and look for the reason in the error string.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/ZipArchive.h"
#include "platform/assets/ZipBytes.h"
#include "support/TempFolder.h"

namespace dots::platform {
namespace {

using testing::AsBytes;
using ::testing::HasSubstr;
using testing::ZipBytes;
using testing::ZipFile;

// Builds and opens the archive in memory. A null result means refusal, with the reason left in
// error.
std::unique_ptr<ZipArchive> Open(const std::vector<ZipFile>& files, std::string& error,
                                 const ArchiveLimits& limits = {}) {
  return ZipArchive::OpenBytes(AsBytes(ZipBytes(files)), error, limits);
}

TEST(ZipArchive, ListsFilesInOrderWithoutFoldersAndReadsThemWhole) {
  const std::string text(5000, 'a');
  std::string error;
  // "b" stands before "a" so that sorted names would fail the test. One file is deflated and the
  // other is not, which covers both ways of storing data.
  auto archive = Open({{.name = "Assets/"},
                       {.name = "Assets/b.json", .data = text, .deflate = true},
                       {.name = "Assets/a.png", .data = "picture"}},
                      error);
  ASSERT_NE(archive, nullptr) << error;
  EXPECT_THAT(archive->Names(), ::testing::ElementsAre("Assets/b.json", "Assets/a.png"));
  EXPECT_EQ(archive->Read("Assets/b.json", error), AsBytes(text)) << error;
  EXPECT_EQ(archive->Read("Assets/a.png", error), AsBytes("picture")) << error;
  EXPECT_FALSE(archive->Read("Assets/c.png", error));
  EXPECT_THAT(error, HasSubstr("no entry \"Assets/c.png\""));
}

TEST(ZipArchive, HostileArchivesAreRefusedWholeWithTheirReason) {
  // Small limits let a few bytes break them. Two entries of 800 bytes each pass the limit of 1000
  // but make 1600 together, over the 1500 in all. The entry declaring 4000000000 bytes holds a
  // single one, so its declaration is enough to refuse it.
  const ArchiveLimits small{/*MaxEntryBytes=*/1000, /*MaxTotalBytes=*/1500, /*MaxEntries=*/3};
  struct Case {
    const char* what;
    std::vector<ZipFile> files;
    const char* reason;
  } cases[] = {
      {"a climb out", {{.name = "Assets/../../etc/passwd", .data = "x"}}, "could leave its folder"},
      {"an absolute name", {{.name = "/etc/passwd", .data = "x"}}, "could leave its folder"},
      {"a drive letter", {{.name = "C:/Windows/x", .data = "x"}}, "could leave its folder"},
      {"a backslash", {{.name = "Assets\\..\\x", .data = "x"}}, "could leave its folder"},
      {"an empty part", {{.name = "Assets//x", .data = "x"}}, "could leave its folder"},
      {"a name twice", {{.name = "Assets/x", .data = "1"}, {.name = "Assets/x", .data = "2"}}, "the same name"},
      {"a huge declared size",
       {{.name = "Assets/x", .data = "x", .declaredSize = 4000000000u}},
       "declares 4000000000 bytes"},
      {"too much in all",
       {{.name = "Assets/a", .data = std::string(800, 'a')}, {.name = "Assets/b", .data = std::string(800, 'b')}},
       "more than the 1500 bytes"},
      {"too many entries", {{.name = "a"}, {.name = "b"}, {.name = "c"}, {.name = "d"}}, "4 entries, more than the 3"},
      {"an encrypted entry", {{.name = "Assets/x", .data = "x", .encrypted = true}}, "is encrypted"},
      {"an unknown method", {{.name = "Assets/x", .data = "x", .method = 77}}, "unknown method (77)"},
  };
  for (const Case& c : cases) {
    std::string error;
    // Null even where part of the archive would pass: of two entries with the same name, neither
    // is offered.
    EXPECT_EQ(Open(c.files, error, small), nullptr) << c.what;
    EXPECT_THAT(error, HasSubstr(c.reason)) << c.what;
  }
}

TEST(ZipArchive, AnEntryThatLiesAboutItsDataIsRefusedWhenRead) {
  // A bomb: 4 MiB of zeros deflate to a few KB, declared as 100 bytes.
  const std::string zeros(4u << 20, '\0');
  // These entries are well formed in name and method, and their false sizes and checksum come to
  // light when the data is unpacked. In the checksum case the length is right, so the checksum
  // alone is at fault.
  struct Case {
    const char* what;
    ZipFile file;
    const char* reason;
  } cases[] = {
      {"more than declared",
       {.name = "Assets/bomb", .data = zeros, .deflate = true, .declaredSize = 100u},
       "holds more than the 100 bytes it declares"},
      {"less than declared",
       {.name = "Assets/short", .data = std::string(100, 'a'), .deflate = true, .declaredSize = 5000u},
       "holds 100 of the 5000 bytes"},
      {"a bad checksum",
       {.name = "Assets/crc", .data = std::string(100, 'a'), .deflate = true, .crc = 0x12345678u},
       "is damaged"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto archive = Open({c.file}, error);
    // Opening has to succeed here, which shows that it does not unpack the data. It also guards
    // the call of Read below.
    ASSERT_NE(archive, nullptr) << c.what << ": " << error;
    EXPECT_FALSE(archive->Read(c.file.name, error)) << c.what;
    EXPECT_THAT(error, HasSubstr(c.reason)) << c.what;
  }
}

TEST(ZipArchive, DamagedOrTruncatedBytesAndMissingFilesAreNotArchives) {
  const std::string good = ZipBytes({{.name = "Assets/a.json", .data = std::string(300, 'a'), .deflate = true}});
  // A zip keeps its directory at the end, so losing the last 3 bytes is as fatal as losing half.
  // The third text has the signature of an entry and nothing usable after it, and the last has no
  // bytes.
  for (const std::string& bytes : {good.substr(0, good.size() / 2), good.substr(0, good.size() - 3),
                                   std::string("PK\x03\x04 not a zip"), std::string()}) {
    std::string error;
    EXPECT_EQ(ZipArchive::OpenBytes(AsBytes(bytes), error), nullptr);
    EXPECT_THAT(error, HasSubstr("not a readable zip archive"));
  }
  testing::TempFolder folder;
  std::string error;
  // A file that does not exist gives the same kind of error as damaged bytes, not an exception.
  EXPECT_EQ(ZipArchive::Open(folder / "none.zip", error), nullptr);
  EXPECT_THAT(error, HasSubstr("not a readable zip archive"));
  // Writes the uncut bytes to disk and reads them back. This covers opening by path and shows that
  // the failures above came from the cuts and not from the archive they were made from.
  const auto file = folder.Write("good.zip", good);
  auto archive = ZipArchive::Open(file, error);
  ASSERT_NE(archive, nullptr) << error;
  EXPECT_EQ(archive->Read("Assets/a.json", error), AsBytes(std::string(300, 'a')));
}

}  // namespace
}  // namespace dots::platform
