#include "game/combat/ShipController.h"
