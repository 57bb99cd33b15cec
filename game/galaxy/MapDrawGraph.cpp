#include "game/galaxy/MapDrawGraph.h"
