/*
 * Turns the program's arguments into CliOptions or into a Russian message that says why they are
 * refused. ParseCommandLine reads the command first, then walks the rest once: one-value options
 * go through a table of setters, --required is handled on its own, and what is left counts as a
 * file name. Each setter checks its value and stores it in the options being built. Rules that
 * join an option with the command are checked after the walk, and the first error ends the
 * parsing. Files are not opened here, so a wrong path passes.
 */
#include "cli/cli_options.h"

#include <functional>
#include <map>
#include <set>

#include "common/tune_settings.h"
#include "res/analysis_strings.h"
#include "ui/logic/dialog_numbers.h"
#include "ui/logic/dialog_tune_values.h"

namespace dimchain::cli {
namespace {

using ValueSetter = std::function<std::string(CliOptions&, const std::string&)>;

// Each option takes one value; a setter gives the message that refuses it, or nothing.
std::string SetMethod(CliOptions& options, const std::string& value) {
    if (value == "maxmin") {
        options.method = Method::kMaxMin;
    } else if (value == "prob") {
        options.method = Method::kProbabilistic;
    } else {
        return "--method: нужно maxmin или prob, а не '" + value + "'";
    }
    return {};
}

// The names are matched exactly, including case. A refused value leaves the option as it was.
std::string SetDistribution(CliOptions& options, const std::string& value) {
    static const std::map<std::string, DistributionChoice> names = {
        {"normal", DistributionChoice::kNormal},
        {"simpson", DistributionChoice::kSimpson},
        {"uniform", DistributionChoice::kUniform}};
    const auto found = names.find(value);
    if (found == names.end()) {
        return "--dist: нужно normal, simpson или uniform, а не '" + value + "'";
    }
    options.distribution = found->second;
    return {};
}

// Built from the risk table, so the refusal message and the usage text list just the values that
// SetRisk accepts.
std::string RiskChoices() {
    std::string choices;
    for (const RiskEntry& entry : kRiskTable) {
        choices += (choices.empty() ? "" : ", ") + std::string(entry.riskPercent);
    }
    return choices;
}

std::string SetRisk(CliOptions& options, const std::string& value) {
    for (size_t index = 0; index < kRiskTable.size(); ++index) {
        // Compares text, not numbers, so the percentage must be spelled as in the table; an added
        // trailing zero is already refused. The position is stored, not the percentage.
        if (value == kRiskTable[index].riskPercent) {
            options.riskIndex = static_cast<int>(index);
            return {};
        }
    }
    return "--risk: риск в процентах, один из " + RiskChoices() + ", а не '" + value + "'";
}

// The same ranges and messages as the settings dialog.
std::string SetDecimals(CliOptions& options, const std::string& value) {
    const ui::CheckedInt checked = ui::CheckDecimals(value);
    if (!checked.value) {
        return "--decimals: " + checked.message;
    }
    options.decimals = checked.value;
    return {};
}

std::string SetSpread(CliOptions& options, const std::string& value) {
    const ui::CheckedDouble checked = ui::CheckSpread(value);
    if (!checked.value) {
        return "--spread: " + checked.message;
    }
    options.spread = checked.value;
    return {};
}

// The simulation page's reading and messages: the other value is always one already accepted.
std::string SetAssemblies(CliOptions& options, const std::string& value) {
    // The reader takes both fields of the page at once, so the current seed is turned back into
    // text and passed along. SetSeed does the same with the number of assemblies, which lets the
    // two options come in either order without one resetting the other.
    const std::string error =
        ui::ReadSimulationInput(value, std::to_string(options.simulation.seed), options.simulation);
    return error.empty() ? "" : "--assemblies: " + error;
}

std::string SetSeed(CliOptions& options, const std::string& value) {
    const std::string error = ui::ReadSimulationInput(std::to_string(options.simulation.assemblies),
                                                      value, options.simulation);
    return error.empty() ? "" : "--seed: " + error;
}

std::string SetInverse(CliOptions& options, const std::string& value) {
    if (value == "grade") {
        options.inverse = analysis::InverseMethod::kOneGrade;
    } else if (value == "equal") {
        options.inverse = analysis::InverseMethod::kEqualTolerances;
    } else {
        return "--inverse: нужно grade или equal, а не '" + value + "'";
    }
    return {};
}

// Only an empty name can be refused here, since the chain is not loaded yet; whether the name
// belongs to a free link is decided by AnalyseChain.
std::string SetAdjusting(CliOptions& options, const std::string& value) {
    options.adjusting = value;
    return value.empty() ? "--adjusting: нужно имя звена" : "";
}

// The only option with two values: the closing link's upper and lower deviation.
std::string SetRequired(CliOptions& options, const std::string& upper, const std::string& lower) {
    // Both values are parsed before either is stored, so the options never hold one deviation
    // without the other.
    const auto upperDev = ui::ParseDialogDouble(upper);
    const auto lowerDev = ui::ParseDialogDouble(lower);
    if (!upperDev || !lowerDev) {
        return std::string("--required: ") + res::kDeviationsNotNumbers;
    }
    // Equal deviations are refused too, as they leave no tolerance: 0.1 and -0.1 pass, 0.1 and 0.1
    // do not.
    if (*upperDev <= *lowerDev) {
        return "--required: верхнее отклонение должно быть больше нижнего";
    }
    // The typed text is kept, not the parsed numbers, which serve only for the check.
    options.requiredUpper = upper;
    options.requiredLower = lower;
    return {};
}

// An analyse option has to be listed here as well as being parsed, otherwise calc and report would
// accept it and ignore it.
bool IsAnalyseOnly(const std::string& name) {
    static const std::set<std::string> names = {"--assemblies", "--seed", "--required", "--inverse",
                                                "--adjusting"};
    return names.count(name) > 0;
}

// Accepts all three formats whatever the command; ParseCommandLine rejects the pairs that do not
// go together at the end.
std::string SetFormat(CliOptions& options, const std::string& value) {
    if (value == "text") {
        options.format = OutputFormat::kText;
    } else if (value == "json") {
        options.format = OutputFormat::kJson;
    } else if (value == "csv") {
        options.format = OutputFormat::kCsv;
    } else {
        return "--format: нужно text, json или csv, а не '" + value + "'";
    }
    return {};
}

std::string SetWrite(CliOptions& options, const std::string& value) {
    options.writePath = value;
    // An empty value can come from "--write=" or from an empty quoted argument.
    return value.empty() ? "--write: нужно имя файла чертежа" : "";
}

std::string SetSave(CliOptions& options, const std::string& value) {
    options.savePath = value;
    return value.empty() ? "--save: нужно имя файла расчета" : "";
}

// Options with exactly one value; --required is absent because a setter receives a single string.
// The map is built on the first call and shared by later ones. A new option belongs here and in
// UsageText.
const std::map<std::string, ValueSetter>& Setters() {
    static const std::map<std::string, ValueSetter> setters = {
        {"--method", SetMethod},     {"--dist", SetDistribution}, {"--risk", SetRisk},
        {"--decimals", SetDecimals}, {"--spread", SetSpread},     {"--format", SetFormat},
        {"--write", SetWrite},       {"--save", SetSave},         {"--assemblies", SetAssemblies},
        {"--seed", SetSeed},         {"--inverse", SetInverse},   {"--adjusting", SetAdjusting}};
    return setters;
}

// `options` stays empty, which is how a caller tells a refused line from an accepted one.
ParsedCommandLine Refused(const std::string& error) {
    ParsedCommandLine parsed;
    parsed.error = error;
    return parsed;
}

bool IsHelp(const std::string& arg) {
    return arg == "--help" || arg == "-h" || arg == "help";
}

}  // namespace

// The result has one of three shapes: options filled in, help set, or an error text. Help met
// during the walk wins over whatever follows it, but an error in an earlier argument is reported
// first.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    if (args.empty()) {
        return Refused("не указана команда (calc, report или analyse)");
    }
    CliOptions options;
    if (args[0] == "calc") {
        options.command = Command::kCalc;
    } else if (args[0] == "report") {
        options.command = Command::kReport;
    } else if (args[0] == "analyse") {
        options.command = Command::kAnalyse;
    } else if (IsHelp(args[0])) {
        ParsedCommandLine parsed;
        parsed.help = true;
        return parsed;
    } else {
        return Refused("неизвестная команда '" + args[0] + "'");
    }
    std::vector<std::string> files;
    std::string analyseOnly;  // the first option given that only `analyse` takes
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Values are consumed together with their option further down, so this sees only arguments
        // in option or file position: "--adjusting help" names a link called help.
        if (IsHelp(arg)) {
            ParsedCommandLine parsed;
            parsed.help = true;
            return parsed;
        }
        // "--name=value" and "--name value" are the same.
        const size_t equals = arg.find('=');
        // Without an equals sign `equals` is npos and substr returns the whole argument. Only
        // arguments starting with two dashes are cut, so a file called a=b.dxf keeps its full
        // name.
        const std::string name = arg.rfind("--", 0) == 0 ? arg.substr(0, equals) : arg;
        // Only remembered here and judged after the walk; keeping the first one makes the message
        // name the option the user typed first.
        if (IsAnalyseOnly(name) && analyseOnly.empty()) {
            analyseOnly = name;
        }
        if (name == "--required") {
            // Two more arguments must follow: for analyse --required 0.1 -0.1 there are 4
            // arguments and i is 1, so 3 >= 4 is false and the values are read. The form with an
            // equals sign could carry only one value and is refused.
            if (equals != std::string::npos || i + 2 >= args.size()) {
                return Refused("--required: нужны два значения: ВЕРХНЕЕ НИЖНЕЕ");
            }
            if (std::string error = SetRequired(options, args[i + 1], args[i + 2]);
                !error.empty()) {
                return Refused(error);
            }
            // Steps over both values, and the loop's own increment over the name. Without this a
            // lower deviation such as -0.1 would be taken for an unknown option.
            i += 2;
            continue;
        }
        const auto setter = Setters().find(name);
        if (setter == Setters().end()) {
            // A single dash by itself is not treated as an option and is counted as a file name.
            if (arg.size() > 1 && arg[0] == '-') {
                return Refused("неизвестный параметр '" + arg + "'");
            }
            files.push_back(arg);
            continue;
        }
        std::string value;
        if (equals != std::string::npos) {
            // Only the first equals sign separates, so "--save=a=b.clc" gives a=b.clc. The value
            // may be empty, which is left to the setter to refuse.
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // The next argument is taken whatever it looks like, and the index moves so that it is
            // not read again as an option or a file.
            value = args[++i];
        } else {
            return Refused(name + ": нет значения");
        }
        // An option given twice is set twice, so the later value stays.
        if (std::string error = setter->second(options, value); !error.empty()) {
            return Refused(error);
        }
    }
    // These checks wait for the end of the walk because --format may stand anywhere on the line,
    // and a later one replaces an earlier one.
    if (options.command == Command::kReport && options.format != OutputFormat::kText) {
        return Refused("--format: отчет выводится только текстом");
    }
    if (options.command == Command::kAnalyse && options.format == OutputFormat::kCsv) {
        return Refused("--format: анализ выводится текстом или JSON");
    }
    if (options.command != Command::kAnalyse && !analyseOnly.empty()) {
        return Refused(analyseOnly + ": только для команды analyse");
    }
    // The files are told apart by order alone, drawing first and calculation second; their
    // extensions are not looked at.
    if (files.size() != 2) {
        return Refused("нужны два файла: чертеж (.dxf) и расчет (.clc)");
    }
    options.drawingPath = files[0];
    options.calcPath = files[1];
    ParsedCommandLine parsed;
    parsed.options = options;
    return parsed;
}

// The risk values and the two simulation defaults are inserted from the code that uses them. The
// ranges and the other defaults are plain text and must be edited by hand when the checks change.
std::string UsageText() {
    return "Использование:\n"
           "  dimchain calc ЧЕРТЕЖ.dxf РАСЧЕТ.clc [параметры]\n"
           "  dimchain report ЧЕРТЕЖ.dxf РАСЧЕТ.clc [параметры]\n"
           "  dimchain analyse ЧЕРТЕЖ.dxf РАСЧЕТ.clc [параметры]\n"
           "  dimchain --help\n"
           "\n"
           "calc открывает чертеж и расчет, как \"Открыть расчет\", пересчитывает цепь и\n"
           "выводит ее звенья, как их показывает список, и замыкающее звено.\n"
           "report выводит текст отчета, как его показывает окно отчета.\n"
           "analyse выводит, как окно \"Анализ размерной цепи\", вклад звеньев,\n"
           "моделирование сборок и решение обратной задачи.\n"
           "\n"
           "Параметры (без них берутся настройки пользователя из DimChain.cfg):\n"
           "  --method maxmin|prob          метод максимума/минимума или вероятностный\n"
           "  --dist normal|simpson|uniform закон распределения вероятностного метода\n"
           "  --risk ПРОЦЕНТ                риск: " +
           RiskChoices() +
           "\n"
           "  --decimals N                  знаков после точки, от 2 до 10\n"
           "  --spread X                    допуск замыкания цепи, от 0.000001 до 0.1\n"
           "  --format text|json|csv        вид вывода calc (по умолчанию text; analyse:\n"
           "                                text или json)\n"
           "  --write ВЫХОД.dxf             записать значения звеньев в их размеры, как\n"
           "                                \"Изменить в документ\", и сохранить чертеж в "
           "ВЫХОД.dxf\n"
           "  --save ВЫХОД.clc              сохранить расчет в ВЫХОД.clc\n"
           "\n"
           "Параметры analyse:\n"
           "  --assemblies N                число сборок, от 1000 до 10000000 (" +
           std::to_string(ui::SimulationInput().assemblies) +
           ")\n"
           "  --seed S                      начальное число моделирования (" +
           std::to_string(ui::SimulationInput().seed) +
           ")\n"
           "  --required ВЕРХНЕЕ НИЖНЕЕ     требуемые отклонения замыкающего звена\n"
           "                                (по умолчанию его отклонения сейчас)\n"
           "  --inverse grade|equal         способ одного квалитета или равных допусков\n"
           "                                (grade)\n"
           "  --adjusting ИМЯ               увязочное звено, одно из свободных (по\n"
           "                                умолчанию наибольшее)\n"
           "\n"
           "Коды завершения: 0 - рассчитано; 1 - ошибка в командной строке, файл не\n"
           "прочитан или поврежден; 2 - цепь незамкнута, избыточна или без замыкающего\n"
           "звена; 3 - расчет отклонен (не заданы или не найдены отклонения звеньев).\n"
           "Сообщения выводятся в стандартный поток ошибок.\n"
           "\n"
           "Архив чертежей на всех ядрах (расчет X.clc лежит рядом с чертежом X.dxf):\n"
           "  find АРХИВ -name '*.clc' | xargs -P \"$(nproc)\" -n 1 sh -c \\\n"
           "      'dimchain calc \"${1%.clc}.dxf\" \"$1\" > \"$1.txt\"' _\n";
}

}  // namespace dimchain::cli
