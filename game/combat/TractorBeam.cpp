#include "game/combat/TractorBeam.h"
