#pragma once

// The benchmarks' --cores=N: the process runs from then on on the first N cores it may run
// on, as on a machine of N cores, with everything that sizes its threads by the cores
// counting N. Taken out of argv before the benchmark library reads it; to be called before
// any thread starts, since threads keep the cores of the thread that started them.

#include "base/Cores.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bench {

inline void takeCoresFlag(int& argc, char** argv) {
    constexpr const char* kFlag = "--cores=";
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kFlag, std::strlen(kFlag)) != 0) {
            argv[kept++] = argv[i];
            continue;
        }
        const int cores = std::atoi(argv[i] + std::strlen(kFlag));
        if (!base::keepToCores(cores)) {
            std::fprintf(stderr, "%s: no such cores\n", argv[i]);
            std::exit(1);
        }
        std::fprintf(stderr, "on %d of the cores\n", base::usableCores());
    }
    argc = kept;
    argv[argc] = nullptr;
}

}  // namespace bench
