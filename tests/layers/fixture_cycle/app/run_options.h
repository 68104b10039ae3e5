#pragma once
#include "app/report.h"
