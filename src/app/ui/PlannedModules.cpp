#include "app/ui/PlannedModules.h"
