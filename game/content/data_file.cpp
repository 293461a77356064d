/*
 * Walks a parsed JSON document through DataNode, a pointer to one value plus the path that led to
 * it. Stepping into a member or array entry gives a new node with a longer path, and the typed
 * readers check a value before converting it, so a failure can name its exact place. Errors travel
 * as DataError until withDataFile or parseContent turns them into a message. Nodes do not own the
 * document, which must outlive them. The free functions at the end find, read and parse the file.
 */
#include "game/content/data_file.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "engine/core/format.h"
#include "engine/platform/content_file.h"

namespace game {

void DataNode::fail(const std::string& problem) const {
  throw DataError(file_ + ": " + (path_.empty() ? "(top)" : path_) + ": " + problem);
}

// False as well when the value is not an object, so the optional readers then give their fallback.
// A key holding null counts as present and goes on to fail the type check.
bool DataNode::has(const std::string& key) const {
  return value_->is_object() && value_->contains(key);
}

DataNode DataNode::operator[](const std::string& key) const {
  if (!value_->is_object()) fail("expected an object");
  auto it = value_->find(key);
  std::string p = path_.empty() ? key : path_ + "." + key;
  // This node exists to put the absent key's path into the message; it borrows the parent's value,
  // which fail() does not read. Dereferencing the end iterator below would be undefined, so the
  // throw has to come first.
  if (it == value_->end()) DataNode(file_, p, value_).fail("missing");
  return DataNode(file_, p, &*it);
}

DataNode DataNode::at(std::size_t index) const {
  if (!value_->is_array()) fail("expected an array");
  std::string p = path_ + "[" + std::to_string(index) + "]";
  if (index >= value_->size()) DataNode(file_, p, value_).fail("missing");
  return DataNode(file_, p, &(*value_)[index]);
}

std::size_t DataNode::size() const {
  if (!value_->is_array()) fail("expected an array");
  return value_->size();
}

std::string DataNode::text() const {
  if (!value_->is_string()) fail("expected text");
  return value_->get<std::string>();
}

int DataNode::integer() const {
  // The parser stores 3.0 as a floating-point value, so it is refused here although it is whole.
  if (!value_->is_number_integer()) fail("expected a whole number");
  long long v = value_->get<long long>();
  if (v < INT32_MIN || v > INT32_MAX) fail("number out of range");
  return static_cast<int>(v);
}

float DataNode::number() const {
  if (!value_->is_number()) fail("expected a number");
  const double v = value_->get<double>();
  // 1e300 reads as a finite double but would be an infinite float.
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
    fail("number out of range");
  return static_cast<float>(v);
}

namespace {
std::string shown(double v) {
  return engine::formatShortest(v);
}
}  // namespace

float DataNode::number(const Limits& limits) const {
  // The value is already rounded to float, while the limits are compared as doubles. 0.1 meets
  // kTerrainThickness because its float is slightly above 0.1; as an upper limit, the same 0.1
  // would refuse itself.
  const float v = number();
  if (limits.above ? !(v > limits.lo) : !(v >= limits.lo)) {
    // Zero gets plainer wording: 0 against kPropSide (0, exclusive) gives "must be positive", and
    // -1 against kDistance (0, inclusive) gives "must not be negative".
    if (limits.lo == 0) fail(limits.above ? "must be positive" : "must not be negative");
    fail(std::string(limits.above ? "must be above " : "must be at least ") + shown(limits.lo));
  }
  if (v > limits.hi) fail("must be at most " + shown(limits.hi));
  return v;
}

int DataNode::integer(long long lo, long long hi) const {
  const int v = integer();
  if (v < lo) fail(lo == 0 ? "must not be negative" : "must be at least " + std::to_string(lo));
  if (v > hi) fail("must be at most " + std::to_string(hi));
  return v;
}

std::size_t DataNode::size(std::size_t max) const {
  const std::size_t n = size();
  if (n > max)
    fail("has " + std::to_string(n) + " entries; at most " + std::to_string(max) + " are allowed");
  return n;
}

engine::Vec3 DataNode::vec3(const Limits& each) const {
  if (!value_->is_array() || value_->size() != 3) fail("expected [x, y, z]");
  // Braces evaluate left to right, so among several bad components the first is reported: [99999,
  // 0, 99999] under kCoordinate fails at [0].
  return {at(0).number(each), at(1).number(each), at(2).number(each)};
}

int DataNode::integer(const std::string& key, int fallback, long long lo, long long hi) const {
  // The fallback is returned as given, without being held to lo and hi.
  return has(key) ? (*this)[key].integer(lo, hi) : fallback;
}
float DataNode::number(const std::string& key, float fallback, const Limits& limits) const {
  return has(key) ? (*this)[key].number(limits) : fallback;
}
engine::Vec3 DataNode::vec3(const std::string& key, engine::Vec3 fallback,
                            const Limits& each) const {
  return has(key) ? (*this)[key].vec3(each) : fallback;
}

bool DataNode::boolean() const {
  if (!value_->is_boolean()) fail("expected true or false");
  return value_->get<bool>();
}

engine::Vec3 DataNode::vec3() const {
  if (!value_->is_array() || value_->size() != 3) fail("expected [x, y, z]");
  return {at(0).number(), at(1).number(), at(2).number()};
}

std::string DataNode::text(const std::string& key, const std::string& fallback) const {
  return has(key) ? (*this)[key].text() : fallback;
}
int DataNode::integer(const std::string& key, int fallback) const {
  return has(key) ? (*this)[key].integer() : fallback;
}
float DataNode::number(const std::string& key, float fallback) const {
  return has(key) ? (*this)[key].number() : fallback;
}
bool DataNode::boolean(const std::string& key, bool fallback) const {
  return has(key) ? (*this)[key].boolean() : fallback;
}
engine::Vec3 DataNode::vec3(const std::string& key, engine::Vec3 fallback) const {
  return has(key) ? (*this)[key].vec3() : fallback;
}

nlohmann::json parseDataText(const std::string& path, const std::string& text) {
  // With exceptions switched off the parser returns a discarded value on bad input, which becomes
  // a DataError so that callers have one error type to catch.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) throw DataError(path + ": not valid JSON");
  return j;
}

nlohmann::json readDataFile(const std::string& path) {
  std::string text, error;
  if (!engine::readContentFile(path, text, error)) throw DataError(error);
  return parseDataText(path, text);
}

bool withDataFile(const std::string& path, std::string& error,
                  const std::function<bool(const nlohmann::json&)>& use) {
  nlohmann::json j;
  try {
    j = readDataFile(path);
  } catch (const DataError& e) {
    error = e.what();
    return false;
  }
  // Runs outside the try, so a DataError thrown by `use` itself passes through to the caller. The
  // document dies on return; nodes made from it must not be kept.
  return use(j);
}

std::string dataPath(const std::string& fileName) {
  namespace fs = std::filesystem;
  // Set but empty counts as unset. This directory wins without an existence check, so a file
  // lacking there shows up as a read error and does not silently come from elsewhere.
  if (const char* d = std::getenv("COMMANDO_DATA_DIR"); d && *d)
    return (fs::path(d) / fileName).string();
  if (const char* s = std::getenv("COMMANDO_SOURCE_DIR"); s && *s) {
    fs::path p = fs::path(s) / "data" / fileName;
    // Tested for each file by itself, so one that is absent here falls through to the next place.
    if (fs::exists(p)) return p.string();
  }
#ifdef COMMANDO_DEFAULT_DATA_DIR
  {
    fs::path p = fs::path(COMMANDO_DEFAULT_DATA_DIR) / fileName;
    if (fs::exists(p)) return p.string();
  }
#endif
  return (fs::path("data") / fileName).string();
}

}  // namespace game
