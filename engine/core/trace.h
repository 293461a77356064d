// The run's trace: one JSON object a line with `t` (real seconds since start), `frame` and `kind`,
// kept in memory for scenario conditions and optionally written to a file as it happens.
#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <initializer_list>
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
  void setEcho(std::function<void(const TraceEvent&)> echo) { echo_ = std::move(echo); }

  void emit(std::string_view kind, std::initializer_list<TraceField> fields = {});
  void emit(std::string_view kind, std::vector<TraceField> fields);

  const std::vector<TraceEvent>& events() const { return events_; }
  // Events of the kind whose fields match every key=value filter, as text.
  std::size_t count(std::string_view kind,
                    const std::vector<std::pair<std::string, std::string>>& filters = {}) const;
  void clear() { events_.clear(); }

 private:
  Clock clock_;
  std::ofstream file_;
  std::function<void(const TraceEvent&)> echo_;
  std::vector<TraceEvent> events_;
};

// Diagnostic log line of the current engine (trace kind `log`).
void log(std::string_view text);
// Logs the line the first time this key is seen in the run, for problems that would repeat.
void logOnce(std::string_view key, std::string_view text);

}  // namespace engine
