// Two game folders that include each other.
#pragma once
#include "game/gamestate/level.h"
