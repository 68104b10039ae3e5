#include "console/widget.h"
