// A console reporter that also keeps each benchmark's wall-clock time per
// iteration, so that a benchmark program can print ratios of its own runs.
#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <set>
#include <string>
#include <vector>

class RecordingReporter : public benchmark::ConsoleReporter
{
public:
    // Seconds per iteration, by benchmark function name.
    std::map<std::string, double> seconds;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        // With --benchmark_repetitions the median is taken, otherwise the run.
        for (const Run &run : runs) {
            const std::string &name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                seconds[name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
                medians.insert(name);
            } else if (run.run_type == Run::RT_Iteration && run.iterations > 0 &&
                       !medians.count(name)) {
                seconds[name] = run.real_accumulated_time / double(run.iterations);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

private:
    std::set<std::string> medians;
};
