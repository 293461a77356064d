// The advertising settings file: the shipped file reads, and every kind of bad file is refused
// with a message naming the file, the place and the problem.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "kits/adsdk/ad_settings.h"

namespace {

// Falls back to the current directory when COMMANDO_SOURCE_DIR is unset, so the test then has to
// be started from the top of the source tree.
std::string sourceFile(const std::string& rel) {
  const char* dir = std::getenv("COMMANDO_SOURCE_DIR");
  return std::string(dir ? dir : ".") + "/" + rel;
}

// A valid file with one piece replaced.
std::string withNetworks(const std::string& facebook) {
  // Each network but Facebook gets an entry that reads, so a refusal can only come from the text
  // passed in. That text is pasted in as it stands and has to be a JSON value itself, braces
  // included.
  std::string nets;
  for (const std::string& n : kits::simulatedNetworkNames()) {
    // The comma goes before each entry but the first, since JSON allows none after the last.
    if (!nets.empty()) nets += ',';
    nets += "\"" + n + "\": ";
    nets += n == "Facebook" ? facebook : R"({"latency": 1, "fill": 1})";
  }
  return R"({"interstitial": {"seconds": 5, "closeAfter": 3},
             "video": {"seconds": 12, "skipAfter": 4}, "networks": {)" +
         nets + "}}";
}

TEST(AdSettings, TheShippedFileReadsWithEveryNetwork) {
  kits::AdsSettings s;
  std::string error;
  // An ASSERT, because the checks below read s, which means nothing if loading failed.
  ASSERT_TRUE(kits::loadAdsSettings(sourceFile("data/ads.json"), s, error)) << error;
  for (const std::string& n : kits::simulatedNetworkNames())
    EXPECT_TRUE(s.networks.contains(n));
  // An interstitial that could be closed only after its own end would break the rule the parser
  // enforces for closeAfter.
  EXPECT_LE(s.closeAfterSeconds, s.interstitialSeconds);
}

// Before, the settings skipped the content checks: a FIFO hung the start, a link to /dev/zero read
// until memory ran out and a 20 MB file was taken.
TEST(AdSettings, OnlyARegularFileOfAtMost16MiBIsRead) {
  namespace fs = std::filesystem;
  // The process id keeps two test runs on one machine out of each other's directory.
  const fs::path dir = fs::temp_directory_path() / ("commando-ads-" + std::to_string(getpid()));
  fs::create_directories(dir);
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* error;
  };
  // The link is followed to what it points at, so a device behind a symbolic link gets the same
  // answer as a FIFO. The limit in the last message is 16 x 1024 x 1024 = 16777216 bytes, which
  // 20,000,000 spaces exceed on their own.
  const Case cases[] = {
      {"fifo", [](const fs::path& p) { mkfifo(p.c_str(), 0600); }, "not a regular file"},
      {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       "not a regular file"},
      {"20 MB",
       [](const fs::path& p) {
         // Valid settings padded with white space: only the size is wrong.
         std::ofstream(p) << withNetworks(R"({"latency": 1, "fill": 1})")
                          << std::string(20'000'000, ' ');
       },
       "larger than 16777216 bytes"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each case gets its own name, ads1.json to ads3.json, so that mkfifo and the link never meet
    // a file left by an earlier case.
    const fs::path path = dir / ("ads" + std::to_string(++n) + ".json");
    c.make(path);
    kits::AdsSettings s;
    std::string error;
    EXPECT_FALSE(kits::loadAdsSettings(path.string(), s, error)) << c.name;
    // The whole message is compared here: the path as it was given, a colon and the problem.
    EXPECT_EQ(error, path.string() + ": " + c.error);
  }
  fs::remove_all(dir);
}

TEST(AdSettings, BadFilesAreRefusedNamingThePlaceAndTheProblem) {
  struct Case {
    std::string text;
    std::string message;
  };
  // The closeAfter and feed cases also have empty networks, yet expect their own message, which
  // pins the order: those two are reported before a missing network.
  const Case cases[] = {
      {"{", "ads.json: not valid JSON"},
      {"[]", "ads.json: (top): must be an object"},
      {withNetworks(R"({"latency": -1, "fill": 1})"), "networks.Facebook.latency: must be between"},
      {withNetworks(R"({"latency": 1, "fill": 1.5})"), "networks.Facebook.fill: must be a number"},
      {withNetworks(R"({"latency": 1, "fill": "all"})"), "networks.Facebook.fill"},
      {withNetworks(R"({"fill": 1})"), "networks.Facebook: missing 'latency'"},
      {withNetworks(R"({"latency": 1, "fill": 1, "fault": "sometimes"})"),
       "networks.Facebook.fault: must be one of"},
      {withNetworks(R"({"latency": 1e9, "fill": 1})"), "networks.Facebook.latency"},
      {R"({"interstitial": {"seconds": 5, "closeAfter": 3},
           "video": {"seconds": 12, "skipAfter": 4}, "networks": {}})",
       "networks: missing 'Facebook'"},
      {R"({"interstitial": {"seconds": 5, "closeAfter": 9},
           "video": {"seconds": 12, "skipAfter": 4}, "networks": {}})",
       "interstitial.closeAfter: must not exceed"},
      {R"({"feed": "file:///etc/passwd", "interstitial": {"seconds": 5, "closeAfter": 3},
           "video": {"seconds": 12, "skipAfter": 4}, "networks": {}})",
       "feed: must start with http:// or https://"},
  };
  for (const Case& c : cases) {
    kits::AdsSettings s;
    std::string error;
    EXPECT_FALSE(kits::parseAdsSettings(c.text, "ads.json", s, error)) << c.text;
    // Only a part has to match, so the limits that follow in a message can change without touching
    // this table.
    EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
  }
  std::string unknown = withNetworks(R"({"latency": 1, "fill": 1})");
  // The new entry goes in just before the Facebook key and brings its own trailing comma, so the
  // text stays valid JSON and the unknown name is all that is wrong with it.
  unknown.insert(unknown.find("\"Facebook\""), R"("Orgy": {"latency": 1, "fill": 1}, )");
  kits::AdsSettings s;
  std::string error;
  EXPECT_FALSE(kits::parseAdsSettings(unknown, "ads.json", s, error));
  EXPECT_NE(error.find("networks.Orgy: not a simulated network"), std::string::npos) << error;
}

}  // namespace
