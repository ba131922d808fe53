#include "client/ModAd.h"
