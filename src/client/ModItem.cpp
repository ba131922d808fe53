#include "client/ModItem.h"
