#pragma once

// The number of cores this process may run on. Standard library and the C library only.

namespace base {

// The cores in the process's affinity mask (as taskset or a container limits it), which
// std::thread::hardware_concurrency ignores; that figure where the mask cannot be read.
// At least 1. Reads the mask at every call: callers that size threads keep the figure.
int usableCores();

// Runs the process from now on on the first `count` cores it may run on now (all of them when
// it may run on fewer); false where the mask cannot be set. For benchmarks that stand for a
// smaller machine.
bool keepToCores(int count);

}  // namespace base
