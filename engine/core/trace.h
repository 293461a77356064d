// The run's trace: one JSON object a line with `t` (real seconds since start), `frame` and `kind`,
// written to a file as it happens. Events are kept in memory unless a run turns that off; counts
// that are watched are kept up as events pass, so they hold over a whole run without the events.
#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using TraceValue = std::variant<std::string, long long, double, bool>;

struct TraceField {
  std::string key;
  TraceValue value;
  TraceField(std::string k, std::string v) : key(std::move(k)), value(std::move(v)) {}
  TraceField(std::string k, const char* v) : key(std::move(k)), value(std::string(v)) {}
  TraceField(std::string k, std::string_view v) : key(std::move(k)), value(std::string(v)) {}
  TraceField(std::string k, int v) : key(std::move(k)), value(static_cast<long long>(v)) {}
  TraceField(std::string k, long long v) : key(std::move(k)), value(v) {}
  TraceField(std::string k, double v) : key(std::move(k)), value(v) {}
  TraceField(std::string k, float v) : key(std::move(k)), value(static_cast<double>(v)) {}
  TraceField(std::string k, bool v) : key(std::move(k)), value(v) {}
};

struct TraceEvent {
  double t = 0;
  uint64_t frame = 0;
  std::string kind;
  std::vector<TraceField> fields;
  // The field's value as text ("" when absent): numbers in shortest form, bools true/false.
  std::string text(std::string_view key) const;
  bool has(std::string_view key) const;
  std::string toJson() const;
};

class Trace {
 public:
  using Clock = std::function<std::pair<double, uint64_t>()>;  // real time, frame

  void setClock(Clock clock) { clock_ = std::move(clock); }
  // Writes every later event to the file as well; false when it cannot be opened.
  bool openFile(const std::string& path);
  void closeFile();
  // True once a write to the file failed (a full disk): the file then lacks events.
  bool fileFailed() const { return fileFailed_; }
  void setEcho(std::function<void(const TraceEvent&)> echo) { echo_ = std::move(echo); }

  void emit(std::string_view kind, std::initializer_list<TraceField> fields = {});
  void emit(std::string_view kind, std::vector<TraceField> fields);
  // Whether an event would reach anything (kept, file, echo or a watch): frequent emitters can
  // skip building their fields when not.
  bool observed() const { return keep_ || file_.is_open() || echo_ || !watches_.empty(); }

  using Filters = std::vector<std::pair<std::string, std::string>>;

  // Off: events only go to the file and the echo, and only watched counts can be read.
  void setKeepEvents(bool keep);
  bool keepsEvents() const { return keep_; }
  // Empty once keeping is off.
  const std::vector<TraceEvent>& events() const { return events_; }
  // Counts the kind and filters from now on, starting from the events kept so far (a watch set
  // before the first event counts the whole run). Watching the same query twice is one watch.
  void watch(std::string_view kind, const Filters& filters = {});
  // Events of the kind whose fields match every key=value filter, as text: a watched count, or
  // one over the kept events. Asking for an unwatched count with keeping off is a programming
  // error.
  std::size_t count(std::string_view kind, const Filters& filters = {}) const;
  // Forgets the kept events and sets the watched counts back to zero.
  void clear();

 private:
  struct Watch {
    std::string kind;
    Filters filters;
    std::size_t count = 0;
  };
  static bool matches(const TraceEvent& e, std::string_view kind, const Filters& filters);
  const Watch* findWatch(std::string_view kind, const Filters& filters) const;

  Clock clock_;
  std::ofstream file_;
  bool fileFailed_ = false;
  std::function<void(const TraceEvent&)> echo_;
  bool keep_ = true;
  std::vector<TraceEvent> events_;
  std::vector<Watch> watches_;
};

// Diagnostic log line of the current engine (trace kind `log`).
void log(std::string_view text);
// Logs the line the first time this key is seen in the run, for problems that would repeat.
void logOnce(std::string_view key, std::string_view text);

}  // namespace engine
