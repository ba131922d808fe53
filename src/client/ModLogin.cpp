#include "client/ModLogin.h"
