// Any bytes as the preferences file at start: the store opens it or moves it aside, and then
// reads and writes work either way.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/prefs_database.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  struct ScratchDir {
    std::string path;
    ~ScratchDir() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  };
  static const ScratchDir scratch{[] {
    // Memory-backed when there is one: each run writes a fresh file.
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                           ? "/dev/shm"
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "commando-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
  }()};
  const std::string& dir = scratch.path;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    std::filesystem::remove(entry.path(), ec);
  const std::string path = dir + "/prefs.db";
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  {
    auto prefs = engine::PrefsDatabase::open(path, {});
    (void)prefs->getInt("TotalCash");
    (void)prefs->getString("Tutorial");
    (void)prefs->getFloat("SensAim");
    prefs->setInt("TotalCash", 15);
    if (prefs->getInt("TotalCash") != 15) std::abort();
  }
  return 0;
}
