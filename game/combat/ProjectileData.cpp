#include "game/combat/ProjectileData.h"
