#include "common/WindowRegistry.h"

// Every window that exists, by the system's name for it.
void registerAllWindows()
{
}
