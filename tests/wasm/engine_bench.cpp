// Time per call through the engine, the same program natively and under Node:
//   - the lower 计算: stations across China and catalogue pairs, inputs set as texts, then sxjsClick;
//   - what the page asks after a tap: diagramSvg (the picture with each satellite's shadow at the
//     day's aiming time) then sunJson (the 太阳 section: aiming times and the next 日凌), for the
//     first worked pair (中星6B号, 鑫诺1号), dish 150 / 15, from 10 stations on 2027-01-02.
//   engine_bench [ROUNDS] [SUN_ROUNDS]
//   prints "lower 计算: N runs, X µs each", then "diagramSvg: ..." and "sunJson: ... ms each"
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "data/satellite_catalogue.h"
#include "engine/engine.h"

namespace {

using Clock = std::chrono::steady_clock;

void setStation(engine::Engine& engine, int station, int round)
{
    engine.setText("bendijingdu", std::to_string(80 + 5 * station) + "." + std::to_string(round % 10));
    engine.setText("bendiweidu", std::to_string(20 + 3 * station) + ".5");
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 20;
    const int sunRounds = argc > 2 ? std::atoi(argv[2]) : 0;
    engine::Engine engine;
    engine.setText("tianxiankoujing", "150");
    engine.setText("tianxianshendu", "15");
    int runs = 0, succeeded = 0;
    const auto start = Clock::now();
    for (int round = 0; round < rounds; ++round) {
        for (int station = 0; station < 10; ++station) {
            setStation(engine, station, round);
            for (std::size_t row = 0; row + 1 < data::kSatelliteCatalogue.size(); row += 5) {
                engine.setText("ComboBox1", std::string(data::kSatelliteCatalogue[row]));
                engine.selectorChanged("ComboBox1");
                engine.setText("ComboBox2", std::string(data::kSatelliteCatalogue[row + 1]));
                engine.selectorChanged("ComboBox2");
                succeeded += engine.lowerCalculate() ? 1 : 0;
                ++runs;
            }
        }
    }
    const std::chrono::duration<double, std::micro> elapsed = Clock::now() - start;
    if (runs > 0)
        std::printf("lower 计算: %d runs (%d succeeded), %.2f µs each\n", runs, succeeded, elapsed.count() / runs);
    if (sunRounds <= 0)
        return 0;

    engine.setText("ComboBox1", "中星6B号 115.5°");
    engine.selectorChanged("ComboBox1");
    engine.setText("ComboBox2", "鑫诺1号 110.5°");
    engine.selectorChanged("ComboBox2");
    std::chrono::duration<double, std::milli> diagram{0}, sun{0};
    std::size_t bytes = 0;
    int taps = 0;
    for (int round = 0; round < sunRounds; ++round) {
        for (int station = 0; station < 10; ++station) {
            setStation(engine, station, round);
            if (!engine.lowerCalculate())
                continue;
            const auto t0 = Clock::now();
            bytes += engine.diagramSvg(2027, 1, 2, 360, "ku").size();
            const auto t1 = Clock::now();
            bytes += engine.sunJson(2027, 1, 2, "ku", 0).size();
            const auto t2 = Clock::now();
            diagram += t1 - t0;
            sun += t2 - t1;
            ++taps;
        }
    }
    std::printf("diagramSvg: %d calls, %.2f ms each\n", taps, diagram.count() / taps);
    std::printf("sunJson: %d calls, %.2f ms each (%zu bytes in all)\n", taps, sun.count() / taps, bytes);
    return 0;
}
