#include "res/string_table.h"

#include <map>

namespace dimchain::res {
namespace {

const std::map<int, std::string>& Table() {
    static const std::map<int, std::string> table = {
        {kIdsAutomationLibrary, "libNimborAPI5.so"},
        {kIdsMainTitle, "Библиотека расчета размерных цепей"},
        {kIdsAppTitle, "Библиотека расчета размерных цепей"},
        {kIdsReportLinkLine,
         "<#NAME>: Тип <#INC> \tНоминал = <#NOM>\t\tКвалитет  <#QUAL>\tes = <#DHI>\t\tei = "
         "<#DLOW>"},
        {kIdsReportClosingLine, "<#NAME>: Номинал = <#NOM>\t\tes = <#DHI>\t\tei = <#DLOW>"},
        {kIdsReport,
         "------------------------------------------------------------\n"
         "Дата       <#DATE>\n"
         "------------------------------------------------------------\n"
         "Расчет размерной цепи (<#DOCNAME>)\n"
         "------------------------------------------------------------\n"
         "\n"
         "Метод расчета:\t<#METHOD>\n"
         "<#SPEC>\n"
         "------------------------------------------------------------\n"
         "Размерная цепь:\n"
         "<#CHAIN>\n"
         "------------------------------------------------------------\n"
         "Замыкающее звено:\n"
         "<#ENCLOSER>\n"},
        {kIdsReportFont, "Courier New"},
        {kIdsReportMethodDetails, "Распределение:\t<#DISTR>\nКоэффициент:\t<#FACTOR>\n"},
    };
    return table;
}

}  // namespace

std::string LoadString(int id) {
    auto it = Table().find(id);
    return it != Table().end() ? it->second : std::string();
}

}  // namespace dimchain::res
