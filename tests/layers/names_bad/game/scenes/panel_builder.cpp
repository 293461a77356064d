// Buttons bound to names that no table holds.
#include "game/menus/panel.h"

// Gives each button two listeners on `p` whose method names, plain strings the compiler cannot
// check, differ only in the case of their first letter.
void buildPanel(engine::GameObject p, engine::Button* close, engine::Button* hide) {
  close->onClick.addPersistentListener({p, "Panel", "Close", std::nullopt});
  close->onClick.addPersistentListener({p, "Panel", "close", std::nullopt});
  hide->onClick.addPersistentListener({p, "GameObject", "SetActive", engine::Arg(false)});
  hide->onClick.addPersistentListener({p, "GameObject", "setActive", engine::Arg(false)});
}
