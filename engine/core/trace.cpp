/*
 * Builds an event from a kind and its fields and passes it in turn to the file, the echo, the
 * watches and the kept list. Queries compare field values as text through the same matches() that
 * updates the watches, so a watched count and a scan of the kept events agree on what matches.
 */
#include "engine/core/trace.h"

#include <nlohmann/json.hpp>

#include "engine/core/assert.h"
#include "engine/core/format.h"
#include "engine/core/internal/engine_core.h"

namespace engine {

namespace {
std::string valueText(const TraceValue& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  if (const auto* i = std::get_if<long long>(&v)) return formatInt(*i);
  if (const auto* d = std::get_if<double>(&v)) return formatShortest(*d);
  return std::get<bool>(v) ? "true" : "false";
}
}  // namespace

// With a repeated key the first field answers, whereas toJson keeps the last.
std::string TraceEvent::text(std::string_view key) const {
  for (const auto& f : fields)
    if (f.key == key) return valueText(f.value);
  return "";
}

bool TraceEvent::has(std::string_view key) const {
  for (const auto& f : fields)
    if (f.key == key) return true;
  return false;
}

std::string TraceEvent::toJson() const {
  nlohmann::ordered_json j;
  j["t"] = t;
  j["frame"] = frame;
  j["kind"] = kind;
  // A field keyed t, frame or kind would overwrite the value set above.
  for (const auto& f : fields) {
    std::visit([&](const auto& v) { j[f.key] = v; }, f.value);
  }
  // The replace handler substitutes invalid UTF-8; the default one would throw.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool Trace::openFile(const std::string& path) {
  // An ofstream that is still open would refuse to open another path.
  file_.close();
  fileFailed_ = false;
  file_.open(path, std::ios::out | std::ios::trunc);
  return file_.is_open();
}

void Trace::closeFile() {
  file_.close();
}

void Trace::emit(std::string_view kind, std::initializer_list<TraceField> fields) {
  if (observed()) emit(kind, std::vector<TraceField>(fields));
}

void Trace::emit(std::string_view kind, std::vector<TraceField> fields) {
  if (!observed()) return;
  TraceEvent e;
  if (clock_) std::tie(e.t, e.frame) = clock_();
  e.kind = std::string(kind);
  e.fields = std::move(fields);
  if (file_.is_open() && !fileFailed_) {
    file_ << e.toJson() << '\n';
    // Flushing each event brings a write error to light here; after one failure nothing more is
    // written until openFile resets the flag.
    file_.flush();
    fileFailed_ = !file_;
  }
  if (echo_) echo_(e);
  for (Watch& w : watches_)
    if (matches(e, w.kind, w.filters)) ++w.count;
  // Comes last because the move empties e, which the file, echo and watches read.
  if (keep_) events_.push_back(std::move(e));
}

void Trace::setKeepEvents(bool keep) {
  keep_ = keep;
  // Swapping with an empty vector frees the memory, which clear() would keep as capacity.
  if (!keep) std::vector<TraceEvent>().swap(events_);
}

bool Trace::matches(const TraceEvent& e, std::string_view kind, const Filters& filters) {
  if (e.kind != kind) return false;
  for (const auto& [k, v] : filters)
    if (!e.has(k) || e.text(k) != v) return false;
  return true;
}

const Trace::Watch* Trace::findWatch(std::string_view kind, const Filters& filters) const {
  // Filters are compared in order, so the same pairs listed differently make a separate watch.
  for (const Watch& w : watches_)
    if (w.kind == kind && w.filters == filters) return &w;
  return nullptr;
}

void Trace::watch(std::string_view kind, const Filters& filters) {
  if (findWatch(kind, filters)) return;
  Watch w{std::string(kind), filters, 0};
  for (const auto& e : events_)
    if (matches(e, kind, filters)) ++w.count;
  watches_.push_back(std::move(w));
}

std::size_t Trace::count(std::string_view kind, const Filters& filters) const {
  if (const Watch* w = findWatch(kind, filters)) return w->count;
  ENGINE_ASSERT(keep_, "a trace count that nobody watched, with the events not kept");
  std::size_t n = 0;
  for (const auto& e : events_)
    if (matches(e, kind, filters)) ++n;
  return n;
}

void Trace::clear() {
  events_.clear();
  // The watches stay registered and count on from zero.
  for (Watch& w : watches_)
    w.count = 0;
}

void log(std::string_view text) {
  Engine::current().trace().emit("log", {TraceField("text", text)});
}

void logOnce(std::string_view key, std::string_view text) {
  auto& once = currentCore().loggedOnce;
  if (once.find(key) != once.end()) return;
  once.emplace(key);
  log(text);
}

}  // namespace engine
