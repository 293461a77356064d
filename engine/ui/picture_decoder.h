// Decodes pictures on a worker thread, so a slow or hostile picture never holds up a frame. In a
// deterministic (headless) engine a result is handed out exactly kDeliveryFrames frames after its
// request, as web answers are, the game thread waiting there for the worker when it must (a
// decode gives up after its limits' time); otherwise (the window) as soon as it is done. Call
// from the game thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/system.h"
#include "engine/ui/picture.h"

namespace engine {

class PictureDecoder : public System {
 public:
  static constexpr uint64_t kDeliveryFrames = 2;

  struct Result {
    std::optional<Picture> picture;
    std::string why;  // why there is no picture
  };

  // Takes its delivery rule from the current engine (none current: results as they come).
  PictureDecoder();
  // Stops the worker; a decode under way is cancelled.
  ~PictureDecoder() override;
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  // Queues the bytes and returns the request's id, never 0.
  uint64_t request(std::string bytes, const PictureLimits& limits);
  // The result once delivered, handed out a single time; nothing before, or for an unknown or
  // cancelled id.
  std::optional<Result> poll(uint64_t id);
  // Drops the request; a decode under way stops early.
  void cancel(uint64_t id);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
