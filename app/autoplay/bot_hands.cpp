#include "app/autoplay/bot_hands.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "kits/touch/touch_pad.h"
#include "kits/touch/virtual_button.h"
#include "kits/touch/virtual_joystick.h"

namespace app::autoplay {

namespace {

using engine::GameObject;

bool namedClose(const std::string& name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.find("close") != std::string::npos;
}

// The first active close button under `o`, depth first in child order.
GameObject closeButtonUnder(GameObject o) {
  // An inactive object hides its whole subtree, so nothing below it is searched.
  if (!o.activeInHierarchy()) return {};
  if (o.getComponent<engine::Button>() && namedClose(o.name())) return o;
  for (int i = 0; i < o.childCount(); ++i)
    if (GameObject c = closeButtonUnder(o.child(i)); c.valid()) return c;
  return {};
}

constexpr const char* kCoveredBy = "covered by ";
// A lookup that found nothing is not repeated for this many frames.
constexpr uint64_t kSearchEvery = 15;

// The active component kept in `ref`, found again (at most every kSearchEvery frames) when it is
// gone or switched off.
template <class T>
T* kept(engine::Engine& e, engine::Ref<T>& ref, uint64_t& soughtAt) {
  if (T* c = ref.get(); c && c->isActiveAndEnabled()) return c;
  const uint64_t frame = e.time().frameCount + 1;
  if (soughtAt != 0 && frame - soughtAt < kSearchEvery) return nullptr;
  soughtAt = frame;
  T* c = e.findObjectOfType<T>();
  ref = c;
  return c;
}

}  // namespace

bool BotHands::click(engine::Engine& e, GameObject object, std::string* why) {
  std::string reason;
  auto* ui = e.system<engine::UiSystem>();
  if (!ui) {
    if (why) *why = "no UI system";
    return false;
  }
  if (ui->clickObject(object, &reason)) {
    ++clicks_;
    return true;
  }
  // An advert (or any modal layer with a close button) lies over the button.
  if (reason.rfind(kCoveredBy, 0) == 0) {
    // What follows the prefix is used as the cover's path: "covered by Ads/Panel" looks up
    // "Ads/Panel".
    GameObject cover = e.find(reason.substr(std::char_traits<char>::length(kCoveredBy)));
    if (cover.valid() && !(cover == object) && closeAdvertOver(e, cover)) reason += "; closed it";
  }
  if (why) *why = reason;
  return false;
}

bool BotHands::closeAdvertOver(engine::Engine& e, GameObject cover) {
  // The close button sits somewhere in the covering layer: look from the cover's own root down.
  GameObject close = closeButtonUnder(cover.root());
  auto* ui = e.system<engine::UiSystem>();
  // Makes one attempt only: if the close button is itself covered, this fails and no deeper layer
  // is tried.
  if (!close.valid() || !ui || !ui->clickObject(close, nullptr)) return false;
  ++clicks_;
  ++advertsClosed_;
  return true;
}

bool BotHands::clickPath(engine::Engine& e, const std::string& path, std::string* why) {
  GameObject o = e.find(path);
  if (!o.valid()) {
    if (why) *why = "no " + path;
    return false;
  }
  return click(e, o, why);
}

kits::TouchPad* BotHands::pad(engine::Engine& e) {
  return kept(e, pad_, padSoughtAt_);
}

kits::VirtualJoystick* BotHands::stick(engine::Engine& e) {
  return kept(e, stick_, stickSoughtAt_);
}

GameObject BotHands::control(engine::Engine& e, std::string_view path) {
  auto it =
      std::find_if(found_.begin(), found_.end(), [&](const Found& f) { return f.path == path; });
  if (it == found_.end()) it = found_.insert(found_.end(), Found{std::string(path), {}, 0});
  if (it->object.valid()) return it->object;
  const uint64_t frame = e.time().frameCount + 1;
  if (it->soughtAt != 0 && frame - it->soughtAt < kSearchEvery) return {};
  it->soughtAt = frame;
  // The root must be shown; below it hidden objects count too.
  const std::size_t slash = path.find('/');
  GameObject root = e.find(path.substr(0, slash));
  it->object = root.valid() && slash != std::string_view::npos
                   ? root.findChild(path.substr(slash + 1))
                   : root;
  return it->object;
}

float BotHands::padPixelsPerUnit(engine::Engine& e) {
  const kits::TouchPad* p = pad(e);
  return p ? p->pixelsPerUnit() : 0.f;
}

void BotHands::holdStick(engine::Engine& e, engine::Vec2 axes) {
  if (auto* s = stick(e))
    if (s->activated()) s->hold(axes.x, axes.y);
}

void BotHands::releaseStick(engine::Engine& e) {
  if (auto* s = stick(e)) s->release();
}

engine::Vec2 BotHands::drag(engine::Engine& e, engine::Vec2 pixels) {
  auto* pad = this->pad(e);
  const float pixelsPerUnit = pad ? pad->pixelsPerUnit() : 0.f;
  if (pixelsPerUnit <= 0.f) return engine::Vec2(0.f);
  if (liftedFrames_ > 0) {
    --liftedFrames_;
    if (dragging_) pad->releaseDrag();
    dragging_ = false;
    return engine::Vec2(0.f);
  }
  const float len = engine::length(pixels);
  if (len > kMaxSwipePixels) pixels *= kMaxSwipePixels / len;
  if (len <= 0.f) {
    // A resting finger: the pad reads no motion.
    if (dragging_) pad->holdDrag(0.f, 0.f);
    return engine::Vec2(0.f);
  }
  pad->holdDrag(pixels.x / pixelsPerUnit, pixels.y / pixelsPerUnit);
  dragging_ = true;
  strokeTravel_ += std::abs(pixels.x) + std::abs(pixels.y);
  if (strokeTravel_ >= kStrokePixels) {
    // The finger reached the edge of the pad: it lifts and comes down again at the other side.
    strokeTravel_ = 0.f;
    liftedFrames_ = kLiftFrames;
  }
  return pixels;
}

void BotHands::liftLookFinger(engine::Engine& e) {
  if (auto* p = pad(e)) p->releaseDrag();
  dragging_ = false;
  strokeTravel_ = 0.f;
}

bool BotHands::press(GameObject object) {
  auto* b = object.valid() ? object.getComponent<kits::VirtualButton>() : nullptr;
  if (!b || !b->isActiveAndEnabled()) return false;
  b->press();
  // Listed once however often it is pressed, so one release clears it.
  if (!isPressed(object)) pressed_.push_back(object);
  return true;
}

void BotHands::releaseButton(GameObject object) {
  // Forgotten first, even when the object is gone and there is no button left to release.
  pressed_.erase(std::remove(pressed_.begin(), pressed_.end(), object), pressed_.end());
  if (auto* b = object.valid() ? object.getComponent<kits::VirtualButton>() : nullptr) b->release();
}

bool BotHands::isPressed(GameObject object) const {
  return std::find(pressed_.begin(), pressed_.end(), object) != pressed_.end();
}

void BotHands::releaseAll(engine::Engine& e) {
  // Loops over a copy because releaseButton erases from pressed_, which would invalidate the
  // iteration.
  for (GameObject o : std::vector<GameObject>(pressed_))
    releaseButton(o);
  pressed_.clear();
  releaseStick(e);
  liftLookFinger(e);
  liftedFrames_ = 0;
}

}  // namespace app::autoplay
