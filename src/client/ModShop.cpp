#include "client/ModShop.h"
