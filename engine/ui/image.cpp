/*
 * Registers Image's members by name, keeps the fill amount within 0..1 and chooses which picture
 * name is shown.
 */
#include "engine/ui/image.h"

namespace engine {

const ClassInfo& Image::staticClassInfo() {
  static const auto info = describeClass<Image, Graphic>("Image", [](auto& c) {
    c.field("picture", &Image::picture);
    c.field("overridePicture", &Image::overridePicture);
    c.field("filled", &Image::filled);
    // Registered as a getter because the value has to stay clamped; writes go through
    // SetFillAmount.
    c.getter("fillAmount", [](const Image& self) { return self.fillAmount(); });
    c.getter("fillPercent", [](const Image& self) { return formatPercent(self.fillAmount()); });
    c.op("SetFillAmount", &Image::SetFillAmount);
  });
  return info;
}

void Image::setFillAmount(float amount) {
  fillAmount_ = clamp01(amount);
}

const std::string& Image::shownPicture() const {
  return overridePicture.empty() ? picture : overridePicture;
}

}  // namespace engine
