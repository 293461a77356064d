// A small banner for the maker's other apps, filled from the cross-promotion feed. Its children
// stay hidden until the feed has answered with the record; a failed or foreign answer leaves it
// hidden (one log line). A click opens the promoted app's store page when the package is valid.
#pragma once

#include <memory>
#include <optional>

#include "engine/core/component.h"
#include "engine/platform/web_client.h"
#include "game/ads/ad_model.h"

namespace game {

class crosspromobanner : public engine::Component {
  COMMANDO_CLASS(crosspromobanner)
 public:
  std::optional<AdModel> model;

  void start() override;
  engine::Routine FeedRequest();
  void setKids(bool status);
  void close();
  void BannerClick();

 private:
  std::unique_ptr<engine::WebClient> web_;
  engine::WebResponse response_;
};

}  // namespace game
