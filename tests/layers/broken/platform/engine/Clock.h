#pragma once
#include "city/Plan.h"
