#include "client/ModGame.h"
