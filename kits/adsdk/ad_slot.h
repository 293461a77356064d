// One simulated full-screen advert that a network loads and shows: the load answer after the
// network's latency (or none, or two), the readiness and the show. Shared by the SDK stand-ins;
// answers are dropped once the slot is gone or a newer load replaced the one they belong to.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "kits/adsdk/ad_platform.h"

namespace kits {

class AdSlot : public std::enable_shared_from_this<AdSlot> {
 public:
  AdSlot(std::string network, bool video) : network_(std::move(network)), video_(video) {}

  const std::string& network() const { return network_; }
  // Load answers; each may arrive twice in the `twice` mode.
  std::function<void()> onLoaded;
  std::function<void(const std::string& error)> onFailed;

  // Starts a load unless an advert is ready (a load still running is replaced). Throws
  // AdSdkError in the `fault` mode; the answer comes at a later end of frame.
  void load();
  bool ready() const { return ready_; }
  // Shows the ready advert. False when none is ready or the show fails; onClosed then gets
  // Failed at the end of the frame. The ready advert is used up either way.
  bool show(std::function<void(AdShowResult)> onClosed = {});

 private:
  std::string network_;
  bool video_ = false;
  uint64_t attempt_ = 0;
  bool ready_ = false;
  bool showFails_ = false;
  bool twice_ = false;
};

}  // namespace kits
