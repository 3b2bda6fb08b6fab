#include "nimbor/cli/command_line.h"

#include "nimbor/cli/drawing_listing.h"
#include "nimbor/fits/fit_command.h"

namespace nimbor::cli {

void PrintUsage(std::ostream& out) {
    out << "Использование: nimbor fit ПОЛЕ РАЗМЕР   отклонения поля допуска, например H7 при 20\n"
           "               nimbor info ФАЙЛ.dxf     все объекты чертежа\n";
}

int RunInfoCommand(const std::string& path, std::ostream& out, std::ostream& err,
                   const DrawingLoader& loader) {
    if (!loader) {
        err << "nimbor info: эта сборка не умеет читать чертежи\n";
        return 1;
    }
    model::Drawing drawing(path);
    std::string error;
    if (!loader(path, drawing, error)) {
        // Loaders name the file in their errors, or leave it to the listing: it appears once.
        const bool named = error.find(path) != std::string::npos;
        err << "nimbor info: " << (named ? std::string() : path + ": ") << error << "\n";
        return 1;
    }
    ListDrawing(drawing, out);
    return 0;
}

int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               const DrawingLoader& loader) {
    if (args.empty()) {
        PrintUsage(err);
        return 2;
    }
    const std::string& command = args[0];
    if (command == "fit") {
        return fits::RunFitCommand(std::vector<std::string>(args.begin() + 1, args.end()), out,
                                   err);
    }
    if (command == "info" && args.size() == 2) {
        return RunInfoCommand(args[1], out, err, loader);
    }
    if (command == "--help" || command == "-h" || command == "help") {
        PrintUsage(out);
        return 0;
    }
    PrintUsage(err);
    return 2;
}

}  // namespace nimbor::cli
