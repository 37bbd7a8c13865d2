#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

// Keeps each benchmark's time per iteration (and the fastest of its repetitions) so the ratio can be printed at
// the end.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "mean")
                m_seconds[run.run_name.function_name] = run.GetAdjustedRealTime();
            if (run.run_type == Run::RT_Iteration) {
                double& fastest = m_fastest[run.run_name.function_name];
                if (fastest == 0 || run.GetAdjustedRealTime() < fastest) fastest = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double time(const std::string& name) const { return timeIn(m_seconds, name); }
    // The fastest of a benchmark's repetitions: other work on the machine only ever slows a run down.
    double fastest(const std::string& name) const { return timeIn(m_fastest, name); }

private:
    static double timeIn(const std::map<std::string, double>& times, const std::string& name) {
        auto found = times.find(name);
        return found == times.end() ? 0 : found->second;
    }

    std::map<std::string, double> m_seconds;
    std::map<std::string, double> m_fastest;
};
