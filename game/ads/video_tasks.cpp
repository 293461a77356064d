/*
 * Loads the saved ad counter into a field at start and registers that field by name with the
 * engine.
 */
#include "game/ads/video_tasks.h"

#include "engine/platform/prefs_store.h"

namespace game {

const engine::ClassInfo& VideoTasks::staticClassInfo() {
  static const auto info =
      engine::describeClass<VideoTasks, engine::Component>("VideoTasks", [](auto& c) {
        c.field("counterValue", &VideoTasks::counterValue);
        c.op("WatchVideo", &VideoTasks::WatchVideo);
      });
  return info;
}

void VideoTasks::start() {
  // Written before the read below, so the store and counterValue agree from the first run.
  if (!engine::PrefsStore::hasKey("AdsCounter")) engine::PrefsStore::setInt("AdsCounter", 0);
  counterValue = engine::PrefsStore::getInt("AdsCounter");
}

}  // namespace game
