#pragma once
#include "engine/core/internal/engine_core.h"
#include "game/menus/menu.h"
