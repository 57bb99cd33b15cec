#include "game/outfitting/BuyShipStats.h"
