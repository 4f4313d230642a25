#pragma once
#include "vehicles/Car.h"
