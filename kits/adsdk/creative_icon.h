// The square icon of each advert the simulated network serves, drawn from shapes into a picture
// (RGBA, 96 x 96, transparent round the corners), so a native banner shows an icon as a real
// SDK's would.
#pragma once

#include "engine/ui/picture.h"

namespace kits::AudienceNetwork {

inline constexpr int kIconSide = 96;

// index: the creative, 0..2 (others wrap round).
engine::Picture creativeIcon(int index);

}  // namespace kits::AudienceNetwork
