// Reading the game's JSON content files with errors that name the file, the path inside it and
// the problem ("data/levels.json: Levels[3].target: must be at least 1").
#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/math.h"
#include "engine/platform/content_file.h"

namespace game {

// Thrown only while a content file is loaded; the loader turns it into one message.
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The range a number must lie in: from `lo` (or above it, when `above`) to `hi`.
struct Limits {
  double lo;
  double hi;
  bool above = false;
};

// A position inside a loaded file: the value there and how to name it in an error.
class DataNode {
 public:
  DataNode(std::string file, std::string path, const nlohmann::json* value)
      : file_(std::move(file)), path_(std::move(path)), value_(value) {}

  [[noreturn]] void fail(const std::string& problem) const;
  const std::string& path() const { return path_; }
  bool has(const std::string& key) const;
  DataNode operator[](const std::string& key) const;  // fails when absent
  DataNode at(std::size_t index) const;
  std::size_t size() const;                 // of an array; fails otherwise
  std::size_t size(std::size_t max) const;  // fails as well when it has more than `max` entries

  std::string text() const;
  int integer() const;
  int integer(long long lo, long long hi) const;
  float number() const;  // finite as a float, or a failure
  float number(const Limits& limits) const;
  bool boolean() const;
  engine::Vec3 vec3() const;                    // [x, y, z]
  engine::Vec3 vec3(const Limits& each) const;  // each component within `each`

  // Optional members: the fallback when absent, a failure when present with a wrong type or
  // outside the limits.
  std::string text(const std::string& key, const std::string& fallback) const;
  int integer(const std::string& key, int fallback) const;
  int integer(const std::string& key, int fallback, long long lo, long long hi) const;
  float number(const std::string& key, float fallback) const;
  float number(const std::string& key, float fallback, const Limits& limits) const;
  bool boolean(const std::string& key, bool fallback) const;
  engine::Vec3 vec3(const std::string& key, engine::Vec3 fallback) const;
  engine::Vec3 vec3(const std::string& key, engine::Vec3 fallback, const Limits& each) const;

 private:
  std::string file_;
  std::string path_;
  const nlohmann::json* value_;
};

inline constexpr std::uintmax_t kMaxDataFileBytes = engine::kMaxContentFileBytes;

// Parses the file; a missing, malformed, oversized or non-regular file throws DataError naming it.
nlohmann::json readDataFile(const std::string& path);
// Parses text already read from `path`; malformed text throws DataError naming the file.
nlohmann::json parseDataText(const std::string& path, const std::string& text);

// Reads the file as above and hands the document to `use`, returning what it returns; false with
// `error` set when the file cannot be read.
bool withDataFile(const std::string& path, std::string& error,
                  const std::function<bool(const nlohmann::json&)>& use);

// Runs read(root, content) on an already parsed document; a DataError becomes `error` and `out`
// is left empty.
template <class Content, class Reader>
bool parseContent(const nlohmann::json& j, const std::string& fileName, Content& out,
                  std::string& error, Reader read) {
  Content content;
  try {
    read(DataNode(fileName, "", &j), content);
  } catch (const DataError& e) {
    error = e.what();
    out = {};
    return false;
  }
  out = std::move(content);
  return true;
}

// Reads the file and parses it as above.
template <class Content, class Reader>
bool loadContent(const std::string& path, Content& out, std::string& error, Reader read) {
  bool readable = false;
  bool parsed = withDataFile(path, error, [&](const nlohmann::json& j) {
    readable = true;
    return parseContent(j, path, out, error, read);
  });
  if (!readable) out = {};
  return parsed;
}
// Where the content files live: $COMMANDO_DATA_DIR, else data/ under the source tree or the
// working directory.
std::string dataPath(const std::string& fileName);

}  // namespace game
