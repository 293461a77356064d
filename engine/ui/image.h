// A picture or a plain coloured rectangle. Pictures are named (the window resolves names); the
// override picture, when set, is shown instead. A filled image shows fillAmount (0..1) of itself.
#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace engine {

class Image : public Graphic {
  COMMANDO_CLASS(Image)
 public:
  std::string picture;
  std::string overridePicture;
  bool filled = false;

  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount);  // clamped to 0..1
  void SetFillAmount(float amount) { setFillAmount(amount); }
  // The picture that is drawn: the override when set.
  const std::string& shownPicture() const;

 private:
  float fillAmount_ = 1.f;
};

}  // namespace engine
