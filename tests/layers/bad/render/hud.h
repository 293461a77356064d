// The window reading the game itself instead of what the application hands it.
#pragma once
#include "game/menus/menu.h"
