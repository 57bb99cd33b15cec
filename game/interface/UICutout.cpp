#include "game/interface/UICutout.h"
