#include "tools/lab/Lab.h"
#include "vehicles/Car.h"
