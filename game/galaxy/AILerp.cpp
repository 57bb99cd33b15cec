#include "game/galaxy/AILerp.h"
