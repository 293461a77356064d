/*
 * Builds the advert's objects and runs its clock. advance adds wall time, and refresh derives the
 * buttons, the bar and the countdown from elapsed and ended. The close button, the skip button,
 * the automatic close and the platform's own requests end in closeByPlayer, which acts once, frees
 * the input and reports to AdPlatform. buildAdLayer must set the screen's fields before the first
 * advance.
 */
#include "kits/adsdk/ad_screen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "kits/adsdk/ad_platform.h"

namespace kits {

namespace {

using engine::GameObject;
using engine::Vec2;

GameObject box(const char* name, GameObject parent, Vec2 anchor, Vec2 at, Vec2 size,
               engine::Color color) {
  GameObject o = engine::createObject(name, parent);
  o.addComponent<engine::RectTransform>()->setAnchored(anchor, at, size);
  o.addComponent<engine::Image>()->color = color;
  return o;
}

engine::Text* text(const char* name, GameObject parent, Vec2 anchor, Vec2 at, Vec2 size,
                   const std::string& value, int fontSize) {
  GameObject o = engine::createObject(name, parent);
  o.addComponent<engine::RectTransform>()->setAnchored(anchor, at, size);
  auto* t = o.addComponent<engine::Text>();
  t->text = value;
  t->fontSize = fontSize;
  t->alignment = engine::TextAlignment::MiddleCenter;
  return t;
}

GameObject button(const char* name, GameObject parent, Vec2 anchor, Vec2 at, Vec2 size,
                  const char* caption, GameObject target, const char* op) {
  GameObject o = box(name, parent, anchor, at, size, {0.95f, 0.95f, 0.95f, 0.95f});
  // The press is bound by class and method name, so op must be one of the names registered in
  // AdScreen::staticClassInfo.
  o.addComponent<engine::Button>()->onClick.addPersistentListener({target, "AdScreen", op, {}});
  text("Text", o, {0.5f, 0.5f}, {0, 0}, size, caption, 44)->color = {0.1f, 0.1f, 0.1f, 1.f};
  o.setActive(false);
  return o;
}

// Each network's adverts look a little different, so a player (and a screenshot) can tell them.
engine::Color cardColour(const std::string& network) {
  // An FNV-1a hash of the name, so a network keeps its colour from run to run.
  unsigned h = 2166136261u;
  for (char c : network)
    h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  // The hash picks one of 360 hues, scaled to run from 0 to just under 6 so that sector stays
  // within the six rows. A remainder of 90 gives hue 1.5, sector 1 and x 0.5, hence the row {0.5,
  // 1, 0} and a colour of 0.425, 0.70, 0.15.
  const float hue = static_cast<float>(h % 360u) / 60.f;
  const float x = 1.f - std::fabs(std::fmod(hue, 2.f) - 1.f);
  engine::Color c{0.f, 0.f, 0.f, 1.f};
  const int sector = static_cast<int>(hue);
  const float v[6][3] = {{1, x, 0}, {x, 1, 0}, {0, 1, x}, {0, x, 1}, {x, 0, 1}, {1, 0, x}};
  // Keeps each channel between 0.15 and 0.70.
  c.r = 0.15f + 0.55f * v[sector][0];
  c.g = 0.15f + 0.55f * v[sector][1];
  c.b = 0.15f + 0.55f * v[sector][2];
  return c;
}

}  // namespace

const engine::ClassInfo& AdScreen::staticClassInfo() {
  static const auto info =
      engine::describeClass<AdScreen, engine::Component>("AdScreen", [](auto& c) {
        c.field("network", &AdScreen::network);
        c.field("video", &AdScreen::video);
        c.field("elapsed", &AdScreen::elapsed);
        c.field("ended", &AdScreen::ended);
        c.op("Close", &AdScreen::Close);
        c.op("Skip", &AdScreen::Skip);
      });
  return info;
}

void AdScreen::advance(double seconds) {
  if (closed_) return;
  elapsed += seconds;
  // Set before refresh, so the close button replaces the skip button in the same frame. When the
  // advert doesn't close itself, it stays up like this until it is closed from outside advance.
  if (video && elapsed >= length) ended = true;
  refresh();
  if (closesByItself && elapsed >= length) {
    if (video) ended = true;
    closeByPlayer();
  }
}

void AdScreen::refresh() {
  const bool buttonShown = elapsed >= buttonAt;
  if (video) {
    // elapsed can run past length while the player leaves the video open, hence the cap at 1.
    if (progress) progress->setFillAmount(static_cast<float>(std::min(1.0, elapsed / length)));
    if (skipButton.valid()) skipButton.setActive(buttonShown && !ended);
    if (closeButton.valid()) closeButton.setActive(ended);
    if (countdown)
      countdown->text = ended ? "" : std::to_string(static_cast<int>(std::ceil(length - elapsed)));
  } else {
    if (closeButton.valid()) closeButton.setActive(buttonShown);
    // Rounded up, so with buttonAt 3 and 1.2 seconds gone it reads "Close in 2", and it doesn't
    // reach 0 before the button appears.
    if (countdown)
      countdown->text =
          buttonShown
              ? ""
              : "Close in " + std::to_string(static_cast<int>(std::ceil(buttonAt - elapsed)));
  }
}

void AdScreen::playToEnd() {
  // A video left open past its end keeps its longer time.
  elapsed = std::max(elapsed, length);
  ended = video;
  refresh();
}

void AdScreen::closeByPlayer() {
  if (closed_) return;
  // Set before anything is destroyed: a second press returns above, and onDestroy sees that the
  // close was already handled.
  closed_ = true;
  // An interstitial counts as finished however early it closes; a video does so once ended is set.
  const AdShowResult r = !video || ended ? AdShowResult::Finished : AdShowResult::Skipped;
  if (auto* ui = engine::currentSystem<engine::UiSystem>()) ui->setModal({});
  if (AdPlatform* p = AdPlatform::find()) {
    // This has the layer that holds this component destroyed, so no member may be used afterwards.
    p->presentationClosed(r);
  } else {
    engine::destroy(gameObject());
    engine::Engine::current().setApplicationPaused(kAdvertPause, false);
  }
}

void AdScreen::onDestroy() {
  if (closed_) return;
  // Torn down from outside (the engine going away): leave nothing modal or paused behind.
  if (auto* ui = engine::currentSystem<engine::UiSystem>()) ui->setModal({});
  if (auto* e = engine::Engine::currentOrNull()) e->setApplicationPaused(kAdvertPause, false);
}

GameObject buildAdLayer(const std::string& network, bool video, const AdsSettings& s) {
  engine::Engine& e = engine::Engine::current();
  engine::Engine::BuildBatch batch(e);
  GameObject layer = e.createObject("AdLayer");
  e.dontDestroyOnLoad(layer);
  auto* canvas = layer.addComponent<engine::Canvas>();
  canvas->referenceWidth = 1920.f;
  canvas->referenceHeight = 1080.f;
  canvas->matchWidthOrHeight = 0.5f;
  auto* screen = layer.addComponent<AdScreen>();
  screen->network = network;
  screen->video = video;
  screen->length = video ? s.videoSeconds : s.interstitialSeconds;
  screen->buttonAt = video ? s.skipAfterSeconds : s.closeAfterSeconds;
  if (AdPlatform* p = AdPlatform::find()) screen->closesByItself = p->closesByItself;

  GameObject shade = engine::createObject("Shade", layer);
  shade.addComponent<engine::RectTransform>()->stretch();
  shade.addComponent<engine::Image>()->color = {0.02f, 0.02f, 0.03f, 0.97f};
  GameObject card = box("Card", layer, {0.5f, 0.5f}, {0, -20}, {1300, 720}, cardColour(network));
  text("Kind", card, {0.5f, 0.f}, {0, 70}, {1200, 60},
       video ? "Video advertisement" : "Advertisement", 40);
  text("Network", card, {0.5f, 0.5f}, {0, -40}, {1200, 160}, network, 110);
  text("Headline", card, {0.5f, 0.5f}, {0, 110}, {1200, 80},
       video ? "Watch to the end for your reward" : "Play more games like this one", 44);
  // The empty countdown, the hidden buttons and the bar at 0 get their first real state from the
  // first advance.
  screen->countdown = text("Countdown", layer, {1.f, 0.f}, {-200, 70}, {360, 70}, "", 40);
  screen->closeButton =
      button("CloseBtn", layer, {1.f, 0.f}, {-90, 90}, {130, 130}, "X", layer, "Close");
  if (video) {
    GameObject bar =
        box("Progress", layer, {0.5f, 1.f}, {0, -110}, {1300, 28}, {0.2f, 0.2f, 0.2f, 1.f});
    GameObject fill = engine::createObject("Fill", bar);
    fill.addComponent<engine::RectTransform>()->stretch();
    auto* img = fill.addComponent<engine::Image>();
    img->color = {1.f, 0.8f, 0.1f, 1.f};
    img->filled = true;
    img->raycastTarget = false;
    img->setFillAmount(0.f);
    screen->progress = img;
    screen->skipButton =
        button("SkipBtn", layer, {1.f, 1.f}, {-200, -200}, {300, 110}, "Skip", layer, "Skip");
  }
  // Held until closeByPlayer or onDestroy clears it; without that the game would get no presses
  // after the advert.
  if (auto* ui = e.system<engine::UiSystem>()) ui->setModal(layer);
  return layer;
}

}  // namespace kits
