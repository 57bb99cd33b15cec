#include "game/sector/Waypoints.h"
