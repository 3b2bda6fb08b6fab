#include "nimbor/app/logic/app_options.h"

#include <filesystem>
#include <fstream>

#include "base/platform.h"

namespace nimbor::app {

const char* UsageText() {
    return "Использование: nimbor [--library БИБЛИОТЕКА]... [--script СЦЕНАРИЙ] [ЧЕРТЕЖ.dxf]...\n"
           "               nimbor fit ПОЛЕ РАЗМЕР   отклонения поля допуска, например H7 при 20\n"
           "               nimbor info ФАЙЛ.dxf     все объекты чертежа\n";
}

bool IsWindowFreeCommand(const std::vector<std::string>& args) {
    if (args.empty()) {
        return false;
    }
    const std::string& first = args[0];
    return first == "fit" || first == "info" || first == "help" || first == "--help" ||
           first == "-h";
}

AppOptions ParseAppOptions(const std::vector<std::string>& args) {
    AppOptions options;
    bool optionsEnded = false;  // after "--" every argument is a drawing
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded) {
            options.drawings.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        const bool takesValue = arg == "--library" || arg == "--script";
        if (takesValue) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                options.ok = false;
                options.error = "после " + arg + " нужно имя файла";
                return options;
            }
            ++i;
            if (arg == "--library") {
                options.libraries.push_back(args[i]);
            } else {
                options.script = args[i];
            }
        } else if (arg.rfind("--", 0) == 0) {
            options.ok = false;
            options.error = "неизвестный параметр " + arg;
            return options;
        } else {
            options.drawings.push_back(arg);
        }
    }
    return options;
}

std::vector<std::string> LibrariesToLoad(const AppOptions& options,
                                         const std::string& programDirectory) {
    if (!options.libraries.empty()) {
        return options.libraries;
    }
    const std::string own = programDirectory + "/" + kDefaultLibraryFile;
    if (std::ifstream(std::filesystem::u8path(own)).good()) {
        return {own};
    }
    return {};
}

std::string ProgramDirectory() {
    const std::string path = dimchain::base::ExecutablePath();
    if (path.empty()) {
        return ".";
    }
    const size_t slash = dimchain::base::LastPathSeparator(path);
    return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace nimbor::app
