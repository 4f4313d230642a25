#pragma once
#include "tools/lab/Lab.h"
