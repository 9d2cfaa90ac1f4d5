// point: the window's answer for one station, with the installer's guide beside it.

#include <CLI/CLI.hpp>

#include <ostream>

#include "answer.h"
#include "calculator/answer_json.h"
#include "calculator/frequency.h"
#include "cli/command_line.h"
#include "command_options.h"
#include "guide/wording.h"
#include "options.h"
#include "subcommand.h"

namespace cli {

namespace {

class PointCommand : public Subcommand {
public:
    explicit PointCommand(CLI::App& app)
    {
        command_ = app.add_subcommand("point", "一个地点的指向：主星，可带一颗或多颗偏星 / pointing for one station: the "
                                               "main satellite, and one or more offset satellites");
        addSatelliteOptions(*command_, main_, offsets_);
        station_.add(*command_);
        dish_.add(*command_);
        command_->add_flag("--json", json_, "以 JSON 输出 / write JSON");
        dateOption_ = command_->add_option("--date", date_,
                                           "磁偏角模型的日期 YYYY-MM-DD，默认今天（北京时间）/ date for the magnetic "
                                           "declination, YYYY-MM-DD, today (北京时间) by default");
    }

    bool parsed() const override { return command_->parsed(); }

    int run(const Streams& io) override
    {
        const std::string& separator = io.decimalSeparator;
        const guide::CalendarDate date = dateOrToday(dateOption_, date_, "--date", io.today);
        const std::string main = satelliteSelector(main_, "--main", separator);
        std::vector<std::string> offsets;
        for (const std::string& offset : offsets_)
            offsets.push_back(satelliteSelector(offset, "--offset", separator));
        const bool placeGiven = station_.placeOption->count() > 0;
        checkStation(station_, separator);
        calculator::Request request = dish_.request(!offsets.empty(), separator);
        request.date = date;

        WindowSession session(separator);
        const Station station = placeGiven ? lookUpPlace(session, station_.place, "--place", &io.err, separator)
                                           : Station{"", station_.longitude, station_.latitude};
        const std::vector<calculator::Answer> answers = computeAnswers(session, request, main, offsets, station);
        if (json_) {
            // Standard output holds the JSON only; its "warnings" say it too.
            const calculator::Answer& told = calculator::mainBlockOf(answers);
            if (told.magnetic && !told.magnetic->withinValidity)
                io.err << guide::kCautionPrefix << guide::validityCaution(told.magnetic->decimalYear) << " / "
                       << guide::validityNoteInEnglish(told.magnetic->decimalYear) << '\n';
            calculator::AnswerJsonOptions options;
            options.warningCodes = true;
            io.out << calculator::answerJsonText(answers, options) << '\n';
        } else {
            // The LNB lines take the band --ghz is, else --band's.
            const calculator::Band band = calculator::bandAt(request.frequencyGhz)
                                              .value_or(calculator::bandNamed(dish_.band).value_or(calculator::Band::ku));
            writeLabelledAnswer(io.out, answers, calculator::bandName(band));
        }
        return kExitSuccess;
    }

private:
    CLI::App* command_ = nullptr;
    std::string main_;
    std::vector<std::string> offsets_;
    StationOptions station_;
    DishOptions dish_;
    bool json_ = false;
    std::string date_;
    CLI::Option* dateOption_ = nullptr;
};

}  // namespace

std::unique_ptr<Subcommand> addPointCommand(CLI::App& app) { return std::make_unique<PointCommand>(app); }

}  // namespace cli
