#include "client/ModTask.h"
