// Work finished off the game thread (a background scene load, a web answer) reaches the game at
// some frame. Each such arrival is numbered per kind in the order it was asked for. A recording
// hears every arrival with its frame; a replay gives the frames, and each arrives exactly then.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct Arrival {
  std::string kind;  // "load" or "web"
  uint64_t seq = 0;  // from 1, per kind, in the order of the requests
  uint64_t frame = 0;
  friend bool operator==(const Arrival&, const Arrival&) = default;
};

class Arrivals {
 public:
  // The number of the next request of that kind.
  uint64_t number(std::string_view kind);
  void setObserver(std::function<void(const Arrival&)> observer) {
    observer_ = std::move(observer);
  }
  // From now on only the arrivals listed come, each at its frame.
  void setSchedule(const std::vector<Arrival>& schedule);
  bool scheduled() const { return scheduled_; }
  // Under a schedule: the frame the request arrives at; none when the schedule leaves it out.
  std::optional<uint64_t> frameOf(std::string_view kind, uint64_t seq) const;
  // Tells the observer.
  void arrived(std::string_view kind, uint64_t seq, uint64_t frame) const;

 private:
  std::map<std::string, uint64_t, std::less<>> counts_;
  std::map<std::pair<std::string, uint64_t>, uint64_t, std::less<>> schedule_;
  bool scheduled_ = false;
  std::function<void(const Arrival&)> observer_;
};

}  // namespace engine
