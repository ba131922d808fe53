#include "client/ModIAP.h"
