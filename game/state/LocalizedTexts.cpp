#include "game/state/LocalizedTexts.h"
