#pragma once
#include "missions/Point.h"
