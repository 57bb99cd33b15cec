#include "game/sector/EnemyAllyIndicator.h"
