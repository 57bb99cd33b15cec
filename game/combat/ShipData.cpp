#include "game/combat/ShipData.h"
