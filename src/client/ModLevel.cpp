#include "client/ModLevel.h"
