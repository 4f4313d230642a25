#include "tools/lab/Lab.h"
