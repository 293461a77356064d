/*
 * Numbers arrivals separately for each kind, looks up the frame scheduled for a kind and number,
 * and reports arrivals to an observer if one is set.
 */
#include "engine/core/arrivals.h"

namespace engine {

uint64_t Arrivals::number(std::string_view kind) {
  auto it = counts_.find(kind);
  if (it == counts_.end()) it = counts_.emplace(std::string(kind), 0).first;
  // Incremented before returning, so the first number is 1.
  return ++it->second;
}

void Arrivals::setSchedule(const std::vector<Arrival>& schedule) {
  scheduled_ = true;
  schedule_.clear();
  // If a kind and number repeat, the last frame wins.
  for (const Arrival& a : schedule)
    schedule_[{a.kind, a.seq}] = a.frame;
}

std::optional<uint64_t> Arrivals::frameOf(std::string_view kind, uint64_t seq) const {
  auto it = schedule_.find(std::pair<std::string, uint64_t>(kind, seq));
  if (it == schedule_.end()) return std::nullopt;
  return it->second;
}

void Arrivals::arrived(std::string_view kind, uint64_t seq, uint64_t frame) const {
  if (observer_) observer_(Arrival{std::string(kind), seq, frame});
}

}  // namespace engine
