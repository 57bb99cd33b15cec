#include "game/combat/FighterSpawner.h"
