#include "startup/StartupStats.h"

StartupStats& StartupStats::Current() {
    static StartupStats stats;
    return stats;
}
