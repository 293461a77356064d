// The large cross-promotion banner: like crosspromobanner, and its button then shows the promoted
// app's picture, downloaded and decoded within the picture limits.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/platform/web_client.h"
#include "engine/ui/button.h"
#include "game/ads/ad_model.h"

namespace game {

class crosspromobannerbig : public engine::Component {
  COMMANDO_CLASS(crosspromobannerbig)
 public:
  engine::Ref<engine::Button> button;
  std::optional<AdModel> model;

  void start() override;
  engine::Routine FeedRequest();
  engine::Routine PictureRequest();
  void setKids(bool status);
  void close();
  void BannerClick();
  // The name of the picture on the button once downloaded ("" before).
  const std::string& picture() const { return picture_; }

 private:
  std::unique_ptr<engine::WebClient> web_;
  engine::WebResponse response_;
  engine::WebResponse pictureResponse_;
  std::string picture_;
};

}  // namespace game
