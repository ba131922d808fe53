#include "client/ModBank.h"
