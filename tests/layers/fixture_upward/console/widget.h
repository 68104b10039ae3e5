#pragma once
#include "console/screen.h"
#include "shell/main_loop.h"
