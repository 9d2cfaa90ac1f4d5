// The actions on the field model against the formulas they call, the place lookup
// against one std::unordered_map probe, the text rules, and the command line's
// pointing table for the whole gazetteer against as many look-angle calls. After the
// run the ratios are printed and checked: an action at most 5x its formulas, a lookup
// at most 2x the probe, the table at most 10x its look angles. Exit status 1
// when a ratio misses its target.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>

#include "cli/command_line.h"
#include "data/gazetteer.h"
#include "data/satellite_catalogue.h"
#include "geometry/angles.h"
#include "geometry/feed_geometry.h"
#include "geometry/look_angles.h"
#include "calculator/main_window_view.h"
#include "calculator/sdimain_actions.h"
#include "calculator/text_only_view.h"
#include "calculator/text_rules.h"

using calculator::Field;

namespace {

// The first worked two-satellite case: catalogue rows, Beijing, a 150/15 dish.
struct CaseOne {
    calculator::TextOnlyView view;
    calculator::SdiMainActions actions{view, "."};
    CaseOne()
    {
        view.setText(Field::ComboBox1, "鑫诺1号 110.5°");
        actions.newstarz();
        view.setText(Field::ComboBox2, "中星6B号 115.5°");
        actions.newstarp();
        view.setText(Field::bendijingdu, "116.46");
        view.setText(Field::bendiweidu, "39.92");
        view.setText(Field::tianxiankoujing, "150");
        view.setText(Field::tianxianshendu, "15");
    }
};

void dxjsClick(benchmark::State& state)
{
    CaseOne window;
    for (auto _ : state)
        window.actions.dxjsClick();
    benchmark::DoNotOptimize(window.view.text(Field::jihuajiao));
}
BENCHMARK(dxjsClick);

void sxjsClick(benchmark::State& state)
{
    CaseOne window;
    for (auto _ : state)
        window.actions.sxjsClick();
    benchmark::DoNotOptimize(window.view.text(Field::tianxianjiaoju));
}
BENCHMARK(sxjsClick);

struct RadianInputs {
    double main = geometry::toRadians(110.5L);
    double offset = geometry::toRadians(115.5L);
    double longitude = geometry::toRadians(116.46L);
    double latitude = geometry::toRadians(39.92L);
};

void formulasOfDxjs(benchmark::State& state)
{
    RadianInputs in;
    for (auto _ : state) {
        benchmark::DoNotOptimize(in);
        benchmark::DoNotOptimize(geometry::computeLookAngles(in.main, in.longitude, in.latitude));
    }
}
BENCHMARK(formulasOfDxjs);

void formulasOfSxjs(benchmark::State& state)
{
    RadianInputs in;
    for (auto _ : state) {
        benchmark::DoNotOptimize(in);
        const auto mainAngles = geometry::computeLookAngles(in.main, in.longitude, in.latitude);
        const auto offsetAngles = geometry::computeLookAngles(in.offset, in.longitude, in.latitude);
        const double focal = geometry::focalLengthFromDish(150.0L, 15.0L);
        benchmark::DoNotOptimize(geometry::computeFeedGeometry(in.main, in.offset, in.longitude, in.latitude,
                                                               mainAngles, offsetAngles, focal));
    }
}
BENCHMARK(formulasOfSxjs);

std::string_view rowName(std::string_view row) { return row.substr(0, row.find('=')); }

void lookupPlace(benchmark::State& state, std::string_view name)
{
    const auto& gazetteer = data::Gazetteer::builtIn();
    for (auto _ : state) {
        benchmark::DoNotOptimize(name);
        benchmark::DoNotOptimize(gazetteer.lookupPlace(name));
    }
}

void hashProbe(benchmark::State& state, std::string_view name)
{
    std::unordered_map<std::string_view, std::size_t> index;
    const auto rows = data::Gazetteer::builtIn().rows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        index.try_emplace(rowName(rows[i]), i);
    for (auto _ : state) {
        benchmark::DoNotOptimize(name);
        benchmark::DoNotOptimize(index.find(name));
    }
}

const std::string_view kFirstName = rowName(data::Gazetteer::builtIn().rows().front());
const std::string_view kLastName = rowName(data::Gazetteer::builtIn().rows().back());
constexpr std::string_view kMissingName = "无此地名";

BENCHMARK_CAPTURE(lookupPlace, first, kFirstName);
BENCHMARK_CAPTURE(lookupPlace, last, kLastName);
BENCHMARK_CAPTURE(lookupPlace, missing, kMissingName);
BENCHMARK_CAPTURE(hashProbe, first, kFirstName);
BENCHMARK_CAPTURE(hashProbe, last, kLastName);
BENCHMARK_CAPTURE(hashProbe, missing, kMissingName);

void parseNumber(benchmark::State& state)
{
    const std::string text = " 116.46 ";
    for (auto _ : state)
        benchmark::DoNotOptimize(calculator::parseNumber(text, "."));
}
BENCHMARK(parseNumber);

void formatFixed2(benchmark::State& state)
{
    long double value = -9.2409L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(calculator::formatFixed2(value, "."));
    }
}
BENCHMARK(formatFixed2);

// The whole command: arguments, one upper 计算 per gazetteer row, the aligned table.
void gazetteerTable(benchmark::State& state)
{
    const std::vector<std::string> arguments = {"table", "--main", "中星6B号"};
    std::istringstream in;
    std::ostringstream out, err;
    for (auto _ : state) {
        out.str({});
        if (cli::runCommandLine(arguments, in, out, err, ".") != cli::kExitSuccess)
            state.SkipWithError("table failed");
    }
    benchmark::DoNotOptimize(out.str().size());
}
BENCHMARK(gazetteerTable)->Unit(benchmark::kMillisecond);

void gazetteerLookAngles(benchmark::State& state)
{
    struct Station {
        double longitude, latitude;
    };
    std::vector<Station> stations;
    for (const std::string_view row : data::Gazetteer::builtIn().rows()) {
        const data::PlaceRow place = data::splitPlaceRow(row);
        stations.push_back({geometry::toRadians(calculator::parseNumber(place.longitude, ".")),
                            geometry::toRadians(calculator::parseNumber(place.latitude, "."))});
    }
    const double satellite = geometry::toRadians(115.5L);
    for (auto _ : state) {
        for (const Station& station : stations) {
            benchmark::DoNotOptimize(station);
            benchmark::DoNotOptimize(geometry::computeLookAngles(satellite, station.longitude, station.latitude));
        }
    }
}
BENCHMARK(gazetteerLookAngles)->Unit(benchmark::kMillisecond);

// Keeps each run's time per iteration by name, beside the usual console output.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> nanoseconds;

private:
    std::set<std::string> medians_;

public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions the median stands for the benchmark.
        for (const auto& run : runs)
            if (run.aggregate_name == "median" || (run.aggregate_name.empty() && !medians_.contains(run.run_name.str())))
                nanoseconds[run.run_name.str()] = run.GetAdjustedRealTime();
        for (const auto& run : runs)
            if (run.aggregate_name == "median")
                medians_.insert(run.run_name.str());
    }
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    struct Ratio {
        const char* subject;
        const char* base;
        double limit;
    };
    const Ratio ratios[] = {
        {"dxjsClick", "formulasOfDxjs", 5},
        {"sxjsClick", "formulasOfSxjs", 5},
        {"lookupPlace/first", "hashProbe/first", 2},
        {"lookupPlace/last", "hashProbe/last", 2},
        {"lookupPlace/missing", "hashProbe/missing", 2},
        {"gazetteerTable", "gazetteerLookAngles", 10},
    };
    bool met = true;
    std::printf("\n%-22s %-20s %8s %8s\n", "subject", "against", "ratio", "target");
    for (const auto& ratio : ratios) {
        const auto subject = reporter.nanoseconds.find(ratio.subject);
        const auto base = reporter.nanoseconds.find(ratio.base);
        if (subject == reporter.nanoseconds.end() || base == reporter.nanoseconds.end())
            continue;  // filtered out
        const double value = subject->second / base->second;
        const bool ok = value <= ratio.limit;
        met = met && ok;
        std::printf("%-22s %-20s %7.2fx %7.0fx %s\n", ratio.subject, ratio.base, value, ratio.limit,
                    ok ? "met" : "MISSED");
    }
    benchmark::Shutdown();
    return met ? 0 : 1;
}
