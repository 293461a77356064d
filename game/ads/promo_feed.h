// What the two feed banners share: the feed address, the caps on outside input, and one GET that
// a timed sequence awaits. The client and the response must outlive the awaiting routine (they
// are the host component's members; the routine ends with its host).
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/routine.h"
#include "engine/platform/web_client.h"
#include "engine/ui/picture.h"
#include "game/ads/ad_model.h"

namespace game::promo {

inline constexpr std::size_t kMaxFeedBytes = 16 * 1024;
inline constexpr std::size_t kMaxPictureBytes = 2 * 1024 * 1024;
inline constexpr double kTimeoutSeconds = 10.0;
inline constexpr engine::PictureLimits kPictureLimits{1024, 1024LL * 1024LL};
inline constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=";

// The feed address from the advertising settings; "" when there is none.
std::string feedAddress();

engine::Routine fetch(engine::WebClient& web, std::string url, std::size_t maxBytes,
                      engine::WebResponse& out);

// Fetches the feed and reads its record into `model`. With no address, or an answer that is not
// the record, `model` stays empty and one log line, prefixed with `who`, says why.
engine::Routine fetchModel(const char* who, std::unique_ptr<engine::WebClient>& web,
                           engine::WebResponse& response, std::optional<AdModel>& model);

}  // namespace game::promo
