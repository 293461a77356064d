// Content loading that reaches up into the figures built from it.
#pragma once
#include "game/figures/soldier.h"
