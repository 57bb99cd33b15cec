#include "game/combat/RepairBeam.h"
