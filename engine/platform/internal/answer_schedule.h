// When a web client may hand an answer to the game, the same rule for every client: as soon as
// it has come; headless not before kHeadlessAnswerFrames after the request (an answer later than
// that is logged as late); in a replay at the frame it reached the recorded run. Game thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace engine {

class AnswerSchedule {
 public:
  // Headless (a deterministic engine current) answers wait for their fixed frame.
  AnswerSchedule();

  // Requests made with no engine current are not scheduled: their answers go out as they come.
  void requested(uint64_t id, std::string url, double timeoutSeconds);
  void forget(uint64_t id);

  bool scheduled(uint64_t id) const;
  // Whether a scheduled answer may be handed over at this frame, once it has come.
  bool open(uint64_t id) const;
  // In a replay, how long it is worth waiting at the recorded frame for an answer still on its way.
  std::optional<double> replayWaitSeconds(uint64_t id) const;
  // It was open but its answer had not come yet.
  void notCome(uint64_t id);
  // The answer goes to the game: a late one is logged, and its arrival recorded.
  void handedOver(uint64_t id);

 private:
  struct Due {
    uint64_t seq = 0;    // its number among the engine's "web" arrivals
    uint64_t frame = 0;  // headless: not before this frame
    std::string url;
    double timeoutSeconds = 0;
    bool missed = false;  // headless: the answer had not come by `frame`
  };
  bool fixedFrames_ = false;
  std::unordered_map<uint64_t, Due> due_;
};

}  // namespace engine
