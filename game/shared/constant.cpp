/*
 * Asks the preferences store on each call, so a changed switch counts from the next call.
 */
#include "game/shared/constant.h"

#include "engine/platform/prefs_store.h"

namespace game {

bool Constant::IsSoundOn() {
  return engine::PrefsStore::getInt("IsSoundOn", 0) == 0;
}

bool Constant::IsMusicOn() {
  return engine::PrefsStore::getInt("IsMusicOn", 0) == 0;
}

}  // namespace game
