#pragma once
#include "core/Manager.h"
