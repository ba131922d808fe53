#include "client/ModNotification.h"
