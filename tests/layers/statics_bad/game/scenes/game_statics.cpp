// Resets one of the two statics of game/menus/counter.h; the check must name the other.
void resetGameStatics() {
  Kept::count = 0;
}
