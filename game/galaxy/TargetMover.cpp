#include "game/galaxy/TargetMover.h"
