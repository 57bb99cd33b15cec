#include "game/sector/CameraBounds.h"
