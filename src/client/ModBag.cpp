#include "client/ModBag.h"
