#include "client/ModIcon.h"
