#include "game/combat/StationSpawner.h"
