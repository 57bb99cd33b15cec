#include "game/story/Dialogs.h"
