#include "cli/command_line.h"

#include <CLI/CLI.hpp>

#include <istream>
#include <ostream>
#include <string_view>

#include "program.h"
#include "calculator/text_rules.h"
#include "window_session.h"

namespace cli {

namespace {

constexpr const char* kSubcommands = "point、table、sun、motor、satellites、places";

bool isSubcommandMissing(const CLI::ParseError& error)
{
    return static_cast<CLI::ExitCodes>(error.get_exit_code()) == CLI::ExitCodes::RequiredError
        && std::string(error.what()).find("subcommand") != std::string::npos;
}

// The parser's own errors, said in Chinese first; its English message follows.
std::string chineseFor(const CLI::ParseError& error)
{
    using Code = CLI::ExitCodes;
    switch (static_cast<Code>(error.get_exit_code())) {
    case Code::RequiredError:
        return isSubcommandMissing(error) ? std::string("需要一个子命令（") + kSubcommands + "）" : "缺少必需的选项";
    case Code::ExtrasError:
        return "有多余或不认识的参数";
    case Code::ArgumentMismatch:
        return "选项后的值个数不对";
    case Code::ExcludesError:
        return "这两个选项不能同时用";
    case Code::RequiresError:
        return "这个选项还需要另一个选项";
    case Code::ConversionError:
    case Code::ValidationError:
        return "选项的值不合要求";
    default:
        return "参数有误";
    }
}

std::vector<std::unique_ptr<Subcommand>> addSubcommands(CLI::App& app)
{
    std::vector<std::unique_ptr<Subcommand>> subcommands;
    subcommands.push_back(addPointCommand(app));
    subcommands.push_back(addTableCommand(app));
    subcommands.push_back(addSatellitesCommand(app));
    subcommands.push_back(addPlacesCommand(app));
    subcommands.push_back(addMotorCommand(app));
    return subcommands;
}

// The parser gives an option the next argument as its value whatever it is, so
// "--depth --json" would be a depth of "--json" and no JSON: an option name there means
// the value was left out. A negative number and "-" (standard input) are values.
bool namesAnOption(std::string_view value)
{
    if (value.starts_with("--"))
        return true;
    return value.size() > 1 && value[0] == '-'
        && ((value[1] >= 'a' && value[1] <= 'z') || (value[1] >= 'A' && value[1] <= 'Z'));
}

void refuseOptionNamesAsValues(CLI::App& command)
{
    for (CLI::Option* option : command.get_options()) {
        if (option->get_type_size_max() == 0)
            continue;  // a flag takes no value
        const std::string name = option->get_name();
        option->check(CLI::Validator(
            [name](std::string& value) -> std::string {
                if (namesAnOption(value))
                    throw CommandFailure(kExitUsage, name + ": 缺少值（其后的 \"" + value + "\" 是选项）/ has no value (\""
                                                         + value + "\" after it is an option)");
                return {};
            },
            ""));
    }
    for (CLI::App* subcommand : command.get_subcommands({}))
        refuseOptionNamesAsValues(*subcommand);
}

// Whatever was written must have reached its file: a full disk or a closed file is a
// failure, not a success with nothing said.
int checkedOutput(int status, std::ostream& out, std::ostream& err)
{
    out.flush();
    if (out)
        return status;
    err << kProgram << ": 写不出结果（磁盘满或输出已关闭）/ cannot write the output (disk full or output closed)\n";
    return kExitCalculationFailed;
}

}  // namespace

int runCommandLine(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                   std::ostream& err)
{
    return runCommandLine(arguments, in, out, err, calculator::readLocaleDecimalSeparator());
}

int runCommandLine(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                   std::ostream& err, const std::string& decimalSeparator)
{
    return runCommandLine(arguments, in, out, err, decimalSeparator, guide::todayInBeijing());
}

Program::Program()
    : app("碟向通命令行：一面天线收两颗同步卫星时的方位角、仰角、极化角和第二个高频头的位置，"
          "与窗口程序同样的规则和文字。\n"
          "碟向通 (Die Xiang Tong) command line: azimuth, elevation and polarisation of each satellite and "
          "the place of the second feed when one dish receives two geostationary satellites, by the "
          "window's own rules and texts.",
          kProgram)
{
    // Before the subcommands, which take their help flags from here.
    app.set_help_flag("-h,--help", "显示帮助并退出 / print this help and exit");
    app.set_help_all_flag("--help-all",
                          "显示全部子命令的帮助并退出 / print the help of every subcommand and exit");
    app.set_version_flag("--version", std::string(kProgram) + " " + DXT_VERSION,
                         "显示版本并退出 / print the version and exit");
    app.require_subcommand(1);
    subcommands = addSubcommands(app);
    sun.emplace(app);
    refuseOptionNamesAsValues(app);
    app.footer("退出状态 / exit status: 0 成功 / success; 1 计算失败，标准错误上是窗口的提示 / calculation failed, the "
               "window's message on standard error; 2 用法错误 / usage error.");
}

int runCommandLine(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                   std::ostream& err, const std::string& decimalSeparator, const guide::CalendarDate& today)
{
    Program program;
    CLI::App& app = program.app;
    try {
        std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
        app.parse(reversed);
    } catch (const CLI::Success& success) {
        return checkedOutput(app.exit(success, out, err), out, err);
    } catch (const CLI::ParseError& error) {
        // A first word that names no subcommand is not a missing one.
        if (isSubcommandMissing(error) && !arguments.empty() && !arguments.front().starts_with('-'))
            err << kProgram << ": 没有子命令 \"" << arguments.front() << "\"（可用 " << kSubcommands
                << "） / there is no subcommand \"" << arguments.front() << "\"";
        else
            err << kProgram << ": " << chineseFor(error) << " / " << error.what();
        err << "\n用 --help 查看用法 / run with --help for the usage\n";
        return kExitUsage;
    } catch (const CommandFailure& failure) {
        err << kProgram << ": " << failure.message() << "\n用 --help 查看用法 / run with --help for the usage\n";
        return failure.status();
    }

    const Streams streams{in, out, err, decimalSeparator, today};
    try {
        for (const auto& subcommand : program.subcommands)
            if (subcommand->parsed())
                return checkedOutput(subcommand->run(streams), out, err);
        if (program.sun->parsed())
            return checkedOutput(program.sun->run(out, err, decimalSeparator, today), out, err);
        return kExitSuccess;
    } catch (const CommandFailure& failure) {
        if (failure.status() == kExitUsage)
            err << kProgram << ": ";
        err << failure.message() << '\n';
        return failure.status();
    }
}

}  // namespace cli
