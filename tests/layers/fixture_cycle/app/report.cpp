#include "app/report.h"

#include "app/run.h"
