#include "game/combat/MissileData.h"
