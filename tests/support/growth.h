#pragma once
// A cost weighed against another within one run, so that a slower or busier
// machine slows both sides alike. Each side is the shortest of a few tries:
// a pause of the machine in one try does not count.
#include <algorithm>
#include <ctime>
#include <functional>

namespace vellumo::testing {

// Seconds a run takes: the shortest of a few tries, each repeating the run
// for a tenth of a second at least, as the clock may count only
// milliseconds (std::clock: the process's time here, the time since it
// started under Windows; <chrono> cannot be built with the code page of the
// program's strings).
inline double ShortestSeconds(const std::function<void()>& run, int tries = 3)
{
    double best = 1e300;
    for (int t = 0; t < tries; ++t) {
        const std::clock_t start = std::clock();
        int runs = 0;
        std::clock_t spent = 0;
        do {
            run();
            ++runs;
            spent = std::clock() - start;
        } while (spent < CLOCKS_PER_SEC / 10);
        best = std::min(best, static_cast<double>(spent) / CLOCKS_PER_SEC / runs);
    }
    return best;
}

// One run on a large size against as many runs on a small size as make up
// the same amount: about 1 when the cost grows with the size, about
// large / small when it grows with its square.
inline double GrowthRatio(const std::function<void(int size)>& run, int small, int large)
{
    const double many = ShortestSeconds([&] {
        for (int i = 0; i < large / small; ++i) run(small);
    });
    return ShortestSeconds([&] { run(large); }) / many;
}

// The factor a test allows: a cost that grows with the size stays well
// under it, one that grows with the square of a tenfold size goes well over.
constexpr double kLinearBound = 4.0;

} // namespace vellumo::testing
