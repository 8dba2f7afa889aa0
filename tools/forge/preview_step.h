// Preview steps: see forge_steps.h.
#pragma once
#include "tools/forge/forge_steps.h"
