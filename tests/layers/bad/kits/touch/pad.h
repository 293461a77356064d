// A kit that reaches into the game.
#pragma once
#include "game/menus/menu.h"
