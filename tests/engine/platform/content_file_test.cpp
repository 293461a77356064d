// Content files are read whole only when they are regular files within the limit: a FIFO, a
// device or a folder in their place is refused at once instead of hanging or reading for ever.
#include "engine/platform/content_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "tests/engine/platform/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct ContentCase {
  const char* name;
  std::function<void(const std::string& path)> make;
  const char* error;  // after "PATH: "; empty when the file reads
};

// Shared with the advert settings' test, which must refuse the same files.
TEST(ContentFile, OnlyARegularFileWithinTheLimitIsRead) {
  const ContentCase cases[] = {
      {"good", [](const std::string& p) { test::writeBytes(p, "{\"a\": 1}"); }, ""},
      {"missing", [](const std::string&) {}, "cannot open the file"},
      {"folder", [](const std::string& p) { fs::create_directory(p); }, "not a regular file"},
      {"fifo", [](const std::string& p) { mkfifo(p.c_str(), 0600); }, "not a regular file"},
      {"link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
       "not a regular file"},
      {"one byte too many",
       [](const std::string& p) {
         test::writeBytes(p, "{}");
         fs::resize_file(p, kMaxContentFileBytes + 1);  // sparse: costs no disk
       },
       "larger than 16777216 bytes"},
  };
  for (const ContentCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.file("content.json");
    c.make(path);
    std::string text = "untouched", error;
    const bool read = readContentFile(path, text, error);
    EXPECT_EQ(read, *c.error == '\0');
    if (read) {
      EXPECT_EQ(text, "{\"a\": 1}");
    } else {
      EXPECT_EQ(error, path + ": " + c.error);
      EXPECT_EQ(text, "untouched");
    }
  }
  test::TempDir dir;
  std::string text, error;
  test::writeBytes(dir.file("small"), "12345");
  EXPECT_FALSE(readContentFile(dir.file("small"), text, error, 4));
  EXPECT_TRUE(readContentFile(dir.file("small"), text, error, 5));
}

}  // namespace
}  // namespace engine
