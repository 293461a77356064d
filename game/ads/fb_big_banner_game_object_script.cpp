/*
 * Builds the whole native banner panel in code and then drives it. awake creates the panel, icon,
 * texts and button and hands them to an FB_Banner_Sq; start asks that banner for an advert;
 * onDestroy releases it. The panel is a child of this object, so it can be hidden while this
 * component stays active.
 */
#include "game/ads/fb_big_banner_game_object_script.h"

#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace game {

namespace {

using engine::GameObject;

// Each piece is a new child with its RectTransform set before any other component is added.
GameObject part(const char* name, GameObject parent, engine::Vec2 anchor, engine::Vec2 at,
                engine::Vec2 size) {
  GameObject o = engine::createObject(name, parent);
  o.addComponent<engine::RectTransform>()->setAnchored(anchor, at, size);
  return o;
}

// Left-aligned by default; the button's label overrides this afterwards.
engine::Text* text(const char* name, GameObject parent, engine::Vec2 anchor, engine::Vec2 at,
                   engine::Vec2 size, int fontSize) {
  auto* t = part(name, parent, anchor, at, size).addComponent<engine::Text>();
  t->fontSize = fontSize;
  t->alignment = engine::TextAlignment::MiddleLeft;
  return t;
}

}  // namespace

const engine::ClassInfo& Fb_BigBanner_gameObjectScript::staticClassInfo() {
  static const auto info = engine::describeClass<Fb_BigBanner_gameObjectScript, engine::Component>(
      "Fb_BigBanner_gameObjectScript",
      [](auto& c) { c.field("banner", &Fb_BigBanner_gameObjectScript::banner); });
  return info;
}

void Fb_BigBanner_gameObjectScript::awake() {
  engine::Engine::BuildBatch batch(engine::Engine::current());
  // A medium native layout: icon on the left, texts beside it, the action button below.
  GameObject panel = part("NativeBanner", gameObject(), {0.5f, 0.5f}, {0, 0}, {600, 250});
  panel.addComponent<engine::Image>()->color = {0.95f, 0.95f, 0.92f, 1.f};
  auto* sq = panel.addComponent<FB_Banner_Sq>();
  // Must be false by the time the banner's awake reads it, or that awake would start a load of its
  // own besides the one in start.
  sq->loadWhenCreated = false;
  // Above the action button; white, so the advert's icon shows in its own colours.
  GameObject icon = part("Icon", panel, {0.f, 0.f}, {30, 20}, {110, 110});
  // didLoad writes the advert's icon into this Image, so the icon object must carry one.
  icon.addComponent<engine::Image>()->color = {1.f, 1.f, 1.f, 1.f};
  sq->iconImage = icon;
  sq->advertiserName = text("AdvertiserName", panel, {0.f, 0.f}, {330, 50}, {380, 50}, 34);
  sq->advertiserName->color = {0.1f, 0.1f, 0.1f, 1.f};
  sq->sponsored = text("Sponsored", panel, {0.f, 0.f}, {330, 100}, {380, 40}, 24);
  sq->sponsored->color = {0.4f, 0.4f, 0.4f, 1.f};
  auto* choices = text("AdChoices", panel, {1.f, 0.f}, {-60, 20}, {110, 30}, 18);
  choices->color = {0.4f, 0.4f, 0.4f, 1.f};
  sq->adChoices = choices->gameObject().addComponent<kits::AudienceNetwork::AdChoices>();
  GameObject cta = part("CallToAction", panel, {0.5f, 1.f}, {0, -15}, {540, 70});
  cta.addComponent<engine::Image>()->color = {0.2f, 0.45f, 0.9f, 1.f};
  sq->callToActionButton = cta.addComponent<engine::Button>();
  // Has to sit under the button object, because didLoad finds the label by searching the button's
  // children.
  auto* label = text("Text", cta, {0.5f, 0.5f}, {0, 0}, {520, 60}, 32);
  label->alignment = engine::TextAlignment::MiddleCenter;
  // Hidden until the banner's didLoad activates it.
  panel.setActive(false);
  banner = sq;
}

// banner is a Ref, tested in case the panel has gone before this component.
void Fb_BigBanner_gameObjectScript::start() {
  if (banner) banner->loadBanner(gameObject());
}

void Fb_BigBanner_gameObjectScript::onDestroy() {
  if (banner) banner->tryToDispose();
}

}  // namespace game
