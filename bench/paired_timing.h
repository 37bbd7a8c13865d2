#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sched.h>
#include <string>
#include <sys/resource.h>
#include <type_traits>
#include <unistd.h>
#include <vector>

// The program's work against its anchor, timed in pairs: the two run one right after the other, so both meet the
// same load of a shared machine, whose other work slows them unevenly from one second to the next; which runs
// first alternates, so a load that grows or falls steadily favours neither. The ratio of each pair is kept, and
// the median leaves out the pairs the load changed in; the lowest and highest show how far it moved.

struct Timing {
    double wallSeconds = 0;
    double cpuSeconds = 0; // this process's and the tools' it ran, which other work changes less than the wall clock
};

struct RatioSpread {
    double min = 0;
    double median = 0;
    double max = 0;
};

namespace paired_timing {

inline double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

inline RatioSpread spreadOf(const std::vector<double>& ratios) {
    if (ratios.empty()) return {};
    const auto [lowest, highest] = std::minmax_element(ratios.begin(), ratios.end());
    return {*lowest, median(ratios), *highest};
}

inline double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The CPU time of the child processes that have ended and been waited for: an anchor that runs a tool (gzip, a
// bare program) spends its time there, not in this process.
inline double childrenCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// This process's and its ended children's, so a work done by a tool it runs counts as the work's own.
inline double workCpuSeconds() {
    return processCpuSeconds() + childrenCpuSeconds();
}

// Times `work` alone: a side of a pair that makes something beforehand, outside the time, returns this.
template <class Work> Timing timed(Work&& work) {
    const double cpuStart = workCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    work();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            workCpuSeconds() - cpuStart};
}

// A work that returns a Timing times itself (what it makes beforehand left out); any other is timed whole.
template <class Work> Timing timeOnce(Work& work) {
    if constexpr (std::is_same_v<std::invoke_result_t<Work&>, Timing>) {
        return work();
    } else {
        return timed(work);
    }
}

// A work run several times as one side of a pair: a work of a few milliseconds is a slice of the scheduler's time on
// a busy machine, and one preemption would make the pair's ratio.
template <class Work> auto repeated(int times, Work& work) {
    return [times, &work] {
        for (int i = 0; i < times; ++i)
            work();
    };
}

// Runs `work` before the pairs, so that neither side pays for loading fonts, filling caches or faulting in memory.
template <class Work> void warmUp(Work&& work, int times = 1) {
    for (int i = 0; i < times; ++i)
        work();
}

// `--pairs=N` taken out of the arguments, or `fallback`: a run of more pairs leaves a burst of the machine's other
// work out of the median.
inline int pairsOption(int& argc, char** argv, int fallback) {
    int pairs = fallback;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        int value = 0;
        if (std::sscanf(argv[i], "--pairs=%d", &value) == 1 && value > 0)
            pairs = value;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return pairs;
}

} // namespace paired_timing

struct PairedTimings {
    std::vector<Timing> ours;
    std::vector<Timing> anchor;

    int pairs() const { return static_cast<int>(ours.size()); }
    RatioSpread wallRatio() const { return ratios(&Timing::wallSeconds); }
    RatioSpread cpuRatio() const { return ratios(&Timing::cpuSeconds); }
    double oursMedianSeconds() const { return medianOf(ours); }
    double anchorMedianSeconds() const { return medianOf(anchor); }

private:
    RatioSpread ratios(double Timing::*seconds) const {
        std::vector<double> each;
        for (size_t i = 0; i < ours.size() && i < anchor.size(); ++i)
            each.push_back(ours[i].*seconds / anchor[i].*seconds);
        return paired_timing::spreadOf(each);
    }
    static double medianOf(const std::vector<Timing>& timings) {
        std::vector<double> seconds;
        for (const Timing& timing : timings)
            seconds.push_back(timing.wallSeconds);
        return paired_timing::median(seconds);
    }
};

// Runs `ours` and `anchor` `pairs` times each, in pairs, the first pair with ours first. Warming either up is the
// caller's; a call that must make something beforehand, outside the time, returns its own Timing.
template <class Ours, class Anchor> PairedTimings timeInPairs(int pairs, Ours&& ours, Anchor&& anchor) {
    PairedTimings timings;
    for (int i = 0; i < pairs; ++i) {
        const bool anchorFirst = i % 2 == 1;
        if (anchorFirst) timings.anchor.push_back(paired_timing::timeOnce(anchor));
        timings.ours.push_back(paired_timing::timeOnce(ours));
        if (!anchorFirst) timings.anchor.push_back(paired_timing::timeOnce(anchor));
    }
    return timings;
}

// "<what>: <ours> 12.3 ms, <anchor> 10.1 ms (medians); ratio 1.22, the median of 15 pairs (1.10-1.40; goal); CPU
// time ratio 1.20 (1.12-1.31)", the goal left out when empty. The CPU time's ratios leave out the time either waited
// for a core, which is most of what a busy machine adds to the wall clock's spread.
inline void printPairedRatio(const char* what, const char* oursName, const char* anchorName,
                             const PairedTimings& timings, const char* goal = "") {
    const RatioSpread ratio = timings.wallRatio();
    const RatioSpread cpu = timings.cpuRatio();
    std::printf("%s: %s %.2f ms, %s %.2f ms (medians); ratio %.2f, the median of %d pairs (%.2f-%.2f%s%s); CPU time "
                "ratio %.2f (%.2f-%.2f)\n",
                what, oursName, 1000 * timings.oursMedianSeconds(), anchorName, 1000 * timings.anchorMedianSeconds(),
                ratio.median, timings.pairs(), ratio.min, ratio.max, *goal ? "; " : "", goal, cpu.median, cpu.min,
                cpu.max);
}

// The cores this process may run on ("6,7"), as taskset pinned it; empty when the system does not say.
inline std::string allowedCores() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) != 0) return {};
    std::string list;
    for (int core = 0; core < CPU_SETSIZE; ++core)
        if (CPU_ISSET(core, &cores)) list += (list.empty() ? "" : ",") + std::to_string(core);
    return list;
}

// The machine's load while the figures were taken, and the cores they were taken on: they are wall times on a shared
// machine, and the next reader reproduces them only at a like load on as many cores.
inline void printLoadAverage() {
    double load[3] = {};
    if (getloadavg(load, 3) != 3) return;
    std::printf("Load average: %.2f, %.2f, %.2f; on cores %s of %ld\n", load[0], load[1], load[2],
                allowedCores().c_str(), sysconf(_SC_NPROCESSORS_ONLN));
}
