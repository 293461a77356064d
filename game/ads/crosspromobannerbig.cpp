/*
 * Runs the large banner as two chained routines: the first fetches the feed record and reveals the
 * children, the second downloads and decodes the picture and puts it on the button. The second
 * relies on the web client and model left by the first, so it is started only once a model exists.
 * A picture that fails at any stage costs one log line and leaves the banner showing without it.
 */
#include "game/ads/crosspromobannerbig.h"

#include "engine/core/engine.h"
#include "engine/platform/device.h"
#include "engine/ui/image.h"
#include "engine/ui/picture.h"
#include "engine/ui/picture_decoder.h"
#include "game/ads/crosspromo.h"
#include "game/ads/promo_feed.h"

namespace game {

namespace {

// Drops the decode when the banner goes before its picture arrives.
struct PendingDecode {
  uint64_t id;
  // Runs when the coroutine frame is destroyed mid-wait as well as on normal exit. The decoder is
  // looked up again because it may be gone by then.
  ~PendingDecode() {
    if (auto* d = engine::currentSystem<engine::PictureDecoder>()) d->cancel(id);
  }
};

}  // namespace

const engine::ClassInfo& crosspromobannerbig::staticClassInfo() {
  static const auto info = engine::describeClass<crosspromobannerbig, engine::Component>(
      "crosspromobannerbig", [](auto& c) {
        c.field("button", &crosspromobannerbig::button);
        c.field("model", &crosspromobannerbig::model);
        c.getter("picture", [](const crosspromobannerbig& b) { return b.picture(); });
        c.op("setKids", &crosspromobannerbig::setKids);
        c.op("close", &crosspromobannerbig::close);
        c.op("BannerClick", &crosspromobannerbig::BannerClick);
      });
  return info;
}

void crosspromobannerbig::start() {
  setKids(false);
  startRoutine(FeedRequest());
}

engine::Routine crosspromobannerbig::FeedRequest() {
  co_await promo::fetchModel("crosspromobannerbig", web_, response_, model);
  if (!model) co_return;
  // The picture gets its own routine, so revealing the children does not wait for the download.
  startRoutine(PictureRequest());
  setKids(true);
}

engine::Routine crosspromobannerbig::PictureRequest() {
  if (!model || model->url.empty()) co_return;
  co_await promo::fetch(*web_, model->url, promo::kMaxPictureBytes, pictureResponse_);
  // Starts as a failure carrying the download's error, so a failed download skips the decode and
  // reaches the shared log line below.
  engine::PictureDecoder::Result decoded{std::nullopt, pictureResponse_.error};
  if (pictureResponse_.ok && !engine::currentSystem<engine::PictureDecoder>())
    decoded.why = "no picture decoder";
  if (pictureResponse_.ok && engine::currentSystem<engine::PictureDecoder>()) {
    // Off the game thread: a hostile picture costs the worker time, never a frame.
    PendingDecode pending{engine::currentSystem<engine::PictureDecoder>()->request(
        std::move(pictureResponse_.body), promo::kPictureLimits)};
    // The lambda's references stay valid across suspensions because the locals live in the
    // coroutine frame. The wait also ends if the decoder disappears, leaving no picture instead of
    // waiting forever.
    co_await engine::waitUntil([&] {
      auto* decoder = engine::currentSystem<engine::PictureDecoder>();
      std::optional<engine::PictureDecoder::Result> r =
          decoder ? decoder->poll(pending.id) : std::nullopt;
      if (r) decoded = std::move(*r);
      return !decoder || r.has_value();
    });
  }
  pictureResponse_ = {};  // the download is not kept once it is a picture
  auto* library = engine::currentSystem<engine::PictureLibrary>();
  if (!decoded.picture || !library) {
    engine::log("crosspromobannerbig: picture not usable (" +
                (decoded.picture ? std::string("no picture library") : decoded.why) + ")");
    co_return;
  }
  // The handle's index and generation keep banners from sharing a name: index 12, generation 3
  // gives "crosspromo/12-3".
  picture_ =
      "crosspromo/" + std::to_string(handleId().index) + "-" + std::to_string(handleId().gen);
  // Added before the image is given the name, so the name already refers to a stored picture.
  library->add(picture_, std::move(*decoded.picture));
  if (button)
    if (auto* image = button->getComponent<engine::Image>()) {
      image->picture = picture_;
      image->color = {1.f, 1.f, 1.f, 1.f};  // the picture in its own colours, not the plate's
    }
}

void crosspromobannerbig::setKids(bool status) {
  for (engine::GameObject kid : gameObject().children())
    kid.setActive(status);
}

void crosspromobannerbig::close() {
  engine::destroy(gameObject());
}

// The event is logged even when there is no package and no store page opens.
void crosspromobannerbig::BannerClick() {
  if (model && !model->pakagenname.empty())
    engine::Device::openURL(promo::kStorePage + model->pakagenname);
  crosspromo().LogEvent("visit app from big banner");
}

}  // namespace game
