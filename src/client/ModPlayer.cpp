#include "client/ModPlayer.h"
