/*
 * Reads and narrows the calling thread's affinity mask, which Linux keeps per thread, so a count
 * taken after narrowing reflects it.
 */
#include "base/Cores.h"

#include <algorithm>
#include <thread>

#include <sched.h>

namespace base {

int usableCores() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        const int count = CPU_COUNT(&allowed);
        if (count > 0) {
            return count;
        }
    }
    // hardware_concurrency() may return 0 when it cannot tell.
    return std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
}

bool keepToCores(int count) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (count < 1 || sched_getaffinity(0, sizeof allowed, &allowed) != 0) {
        return false;
    }
    cpu_set_t kept;
    CPU_ZERO(&kept);
    int taken = 0;
    // Keeps the lowest-numbered allowed cores: from {2, 3, 5}, a count of 2 keeps {2, 3}.
    for (int cpu = 0; cpu < CPU_SETSIZE && taken < count; ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &kept);
            ++taken;
        }
    }
    // Threads started later inherit the mask of the one that starts them.
    return sched_setaffinity(0, sizeof kept, &kept) == 0;
}

}  // namespace base
