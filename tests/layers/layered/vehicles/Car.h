#pragma once
#include "core/Manager.h"
#include "missions/Point.h"
