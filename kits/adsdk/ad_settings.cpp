/*
 * Reads the advert settings from JSON and checks them. The helpers report a problem by throwing
 * Bad with the dotted path of the value, and parseAdsSettings turns it into one message with the
 * file name in front. It fills a local AdsSettings and hands it over at the very end, so a failed
 * read leaves the caller's settings as they were. The list in simulatedNetworkNames decides which
 * networks a file must have, which ones the defaults cover and which names a scenario may use.
 */
#include "kits/adsdk/ad_settings.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/platform/content_file.h"

namespace kits {

namespace {

using nlohmann::json;

// Kept apart from json::exception so that a wrong value isn't reported as invalid JSON. It doesn't
// leave parseAdsSettings.
struct Bad : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A generous ceiling: a latency above it is a typo, and would stall a flow for good.
constexpr double kMaxSeconds = 600.0;

[[noreturn]] void fail(const std::string& path, const std::string& problem) {
  throw Bad(path + ": " + problem);
}

const json& member(const json& obj, const std::string& path, const char* key) {
  // find on a value that isn't an object finds nothing, so "video": 5 is reported as a missing
  // 'seconds' under video.
  auto it = obj.find(key);
  if (it == obj.end()) fail(path, std::string("missing '") + key + "'");
  return *it;
}

// Both ends are allowed: with min 1, the values 1 and 600 pass and 0.5 fails.
double seconds(const json& v, const std::string& path, double min) {
  if (!v.is_number()) fail(path, "must be a number of seconds");
  const double s = v.get<double>();
  if (!std::isfinite(s) || s < min || s > kMaxSeconds)
    fail(path, "must be between " + std::to_string(static_cast<int>(min)) + " and " +
                   std::to_string(static_cast<int>(kMaxSeconds)) + " seconds");
  return s;
}

// Compares against adFaultName, so the accepted spelling comes from there; AdFault::Raise is
// written "fault". A new fault must also be added to the loop's list and to the message.
AdFault faultNamed(const json& v, const std::string& path) {
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    for (AdFault f :
         {AdFault::None, AdFault::Silent, AdFault::Twice, AdFault::Raise, AdFault::ShowFail})
      if (s == adFaultName(f)) return f;
  }
  fail(path, "must be one of none, silent, twice, fault, showfail");
}

void readNetworks(const json& nets, AdsSettings& out) {
  if (!nets.is_object()) fail("networks", "must be an object of networks by name");
  for (auto it = nets.begin(); it != nets.end(); ++it) {
    const std::string path = "networks." + it.key();
    if (!isSimulatedNetwork(it.key())) fail(path, "not a simulated network");
    const json& n = it.value();
    if (!n.is_object()) fail(path, "must be an object");
    NetworkBehaviour b;
    b.latency = seconds(member(n, path, "latency"), path + ".latency", 0.0);
    const json& fill = member(n, path, "fill");
    if (!fill.is_number() || !(fill.get<double>() >= 0.0 && fill.get<double>() <= 1.0))
      fail(path + ".fill", "must be a number between 0 and 1");
    b.fill = fill.get<double>();
    // Optional, unlike latency and fill. The contains test must come first: n is const, and
    // indexing a missing key of a const json is undefined.
    if (n.contains("fault")) b.fault = faultNamed(n["fault"], path + ".fault");
    out.networks[it.key()] = b;
  }
  // The loop above refuses unknown names and this one absent names, so a file that passes lists
  // exactly the simulated networks.
  for (const std::string& name : simulatedNetworkNames())
    if (!out.networks.contains(name)) fail("networks", "missing '" + name + "'");
}

}  // namespace

const char* adFaultName(AdFault f) {
  switch (f) {
    case AdFault::None:
      return "none";
    case AdFault::Silent:
      return "silent";
    case AdFault::Twice:
      return "twice";
    case AdFault::Raise:
      return "fault";
    case AdFault::ShowFail:
      return "showfail";
  }
  return "none";
}

// Names are matched exactly, case included, so files and scenarios must use these spellings.
const std::vector<std::string>& simulatedNetworkNames() {
  static const std::vector<std::string> names = {
      "Facebook", "EngineAd", "Ironsorce", "AppLovin", "ChartBoost", "CustomeAds", "rewardedVideo"};
  return names;
}

bool isSimulatedNetwork(std::string_view name) {
  const auto& n = simulatedNetworkNames();
  return std::find(n.begin(), n.end(), name) != n.end();
}

AdsSettings defaultAdsSettings() {
  AdsSettings s;
  for (const std::string& name : simulatedNetworkNames())
    s.networks[name] = NetworkBehaviour{};
  return s;
}

bool parseAdsSettings(const std::string& text, const std::string& fileName, AdsSettings& out,
                      std::string& error) {
  AdsSettings s;
  try {
    const json j = json::parse(text);
    if (!j.is_object()) fail("(top)", "must be an object");
    if (j.contains("feed")) {
      if (!j["feed"].is_string()) fail("feed", "must be a web address or empty");
      s.feedUrl = j["feed"].get<std::string>();
      // rfind with position 0 can match only at the start, so this tests the prefix.
      if (!s.feedUrl.empty() && s.feedUrl.rfind("http://", 0) != 0 &&
          s.feedUrl.rfind("https://", 0) != 0)
        fail("feed", "must start with http:// or https://");
    }
    const json& inter = member(j, "(top)", "interstitial");
    s.interstitialSeconds =
        seconds(member(inter, "interstitial", "seconds"), "interstitial.seconds", 1.0);
    s.closeAfterSeconds =
        seconds(member(inter, "interstitial", "closeAfter"), "interstitial.closeAfter", 0.0);
    // A close button due at 6 in a 5 second advert that closes itself would never appear; equal
    // values pass.
    if (s.closeAfterSeconds > s.interstitialSeconds)
      fail("interstitial.closeAfter", "must not exceed interstitial.seconds");
    const json& video = member(j, "(top)", "video");
    s.videoSeconds = seconds(member(video, "video", "seconds"), "video.seconds", 1.0);
    s.skipAfterSeconds = seconds(member(video, "video", "skipAfter"), "video.skipAfter", 0.0);
    // Once a video has ended its skip button stays hidden, so a later time would mean it never
    // showed.
    if (s.skipAfterSeconds > s.videoSeconds)
      fail("video.skipAfter", "must not exceed video.seconds");
    readNetworks(member(j, "(top)", "networks"), s);
  } catch (const json::exception& e) {
    error = fileName + ": not valid JSON: " + e.what();
    return false;
  } catch (const Bad& e) {
    error = fileName + ": " + e.what();
    return false;
  }
  out = std::move(s);
  return true;
}

bool loadAdsSettings(const std::string& path, AdsSettings& out, std::string& error) {
  std::string text;
  // The same file checks as every other content file.
  if (!engine::readContentFile(path, text, error)) return false;
  return parseAdsSettings(text, path, out, error);
}

}  // namespace kits
