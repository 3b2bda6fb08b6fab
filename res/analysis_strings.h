// The texts of the chain analysis window.
#pragma once

namespace dimchain::res {

inline constexpr const char* kAnalysisTitle = "Анализ размерной цепи";
inline constexpr const char* kAnalysisContributionPage = "Вклад звеньев";
inline constexpr const char* kAnalysisSimulationPage = "Моделирование";
inline constexpr const char* kAnalysisInversePage = "Обратная задача";

// The contribution table's columns.
inline constexpr const char* kColumnName = "Звено";
inline constexpr const char* kColumnSign = "Знак";
inline constexpr const char* kColumnNominal = "Номинал";
inline constexpr const char* kColumnTolerance = "Допуск";
inline constexpr const char* kColumnShare = "Доля, %";
inline constexpr const char* kColumnUpper = "Верхнее";
inline constexpr const char* kColumnLower = "Нижнее";
inline constexpr const char* kColumnFree = "Свободное";
inline constexpr const char* kColumnField = "Поле";
inline constexpr const char* kColumnProposedField = "Предлагаемое поле";
inline constexpr const char* kColumnCount = "Число сборок";
inline constexpr const char* kColumnFrom = "От";
inline constexpr const char* kColumnTo = "До";
inline constexpr const char* kColumnAdjusting = "Увязочное";
inline constexpr const char* kAdjustingMark = "увязочное";
inline constexpr const char* kYes = "да";
inline constexpr const char* kOtherLinks = "Прочие звенья: ";
inline constexpr const char* kFreeLinksLabel = "Свободные звенья:";

inline constexpr const char* kHelpButton = "Справка";
inline constexpr const char* kSaveTable = "Сохранить таблицу...";
inline constexpr const char* kSaveChart = "Сохранить диаграмму...";
inline constexpr const char* kSaveTableTitle = "Сохранить таблицу";
inline constexpr const char* kSaveChartTitle = "Сохранить диаграмму";
inline constexpr const char* kCsvFilter = "Таблицы CSV (*.csv)|*.csv|Все файлы (*.*)|*.*";
inline constexpr const char* kPngFilter = "Рисунки PNG (*.png)|*.png|Все файлы (*.*)|*.*";
inline constexpr const char* kSaveTableFailed = "Не удалось сохранить таблицу в файл ";
inline constexpr const char* kSaveChartFailed = "Не удалось сохранить диаграмму в файл ";

inline constexpr const char* kMethodWorstCase = "Метод максимума/минимума";
inline constexpr const char* kMethodProbabilistic = "Вероятностный метод";

// The simulation page.
inline constexpr const char* kAssembliesLabel = "Число сборок:";
inline constexpr const char* kSeedLabel = "Начальное число:";
inline constexpr const char* kRunSimulation = "Моделировать";
inline constexpr const char* kCancel = "Отмена";
inline constexpr const char* kAssembliesOutOfRange =
    "Число сборок должно быть целым числом от 1000 до 10000000";
inline constexpr const char* kSeedInvalid =
    "Начальное число должно быть целым неотрицательным числом";
inline constexpr const char* kSimulationCancelled = "Моделирование прервано";
inline constexpr const char* kSimulationRunning = "Идет моделирование...";
inline constexpr const char* kMeanLabel = "Среднее отклонение:";
inline constexpr const char* kDeviationLabel = "Среднее квадратическое отклонение:";
inline constexpr const char* kOutsideWorstCase = "Вне пределов метода максимума/минимума:";
inline constexpr const char* kOutsideProbabilistic = "Вне вероятностных пределов:";
inline constexpr const char* kSimulatedAssemblies = "Сборок:";
inline constexpr const char* kLegendWorstCase = "пределы макс./мин.";
inline constexpr const char* kLegendProbabilistic = "вероятностные пределы";

// The inverse problem's page.
inline constexpr const char* kRequiredUpper = "Верхнее отклонение замыкающего звена:";
inline constexpr const char* kRequiredLower = "Нижнее отклонение замыкающего звена:";
inline constexpr const char* kEqualTolerances = "Способ равных допусков";
inline constexpr const char* kOneGrade = "Способ одного квалитета";
inline constexpr const char* kInverseMethodLabel = "Способ решения";
inline constexpr const char* kAdjustingLabel = "Увязочное звено:";
inline constexpr const char* kSolve = "Рассчитать";
inline constexpr const char* kApply = "Применить";
inline constexpr const char* kGradeResult = "Квалитет: IT";
inline constexpr const char* kUnitsResult = "число единиц допуска a = ";
inline constexpr const char* kEqualResult = "Допуск свободного звена: ";
inline constexpr const char* kAdjustingResult = "Увязочное звено ";
inline constexpr const char* kDeviationsNotNumbers =
    "Отклонения замыкающего звена должны быть числами";
inline constexpr const char* kInverseBadRequest =
    "Верхнее отклонение замыкающего звена должно быть больше нижнего, а коэффициент риска и "
    "коэффициент относительного рассеяния - больше нуля";
inline constexpr const char* kInverseNoAdjusting =
    "Выберите увязочное звено среди свободных звеньев";
inline constexpr const char* kInverseNoRoom =
    "Звенья с заданными отклонениями занимают весь допуск замыкающего звена";
inline constexpr const char* kInverseNoGrade =
    "Ни один квалитет не оставляет увязочному звену положительного допуска";
inline constexpr const char* kInverseFieldUnknown =
    "Не найдено поле допуска нужного квалитета звена ";
inline constexpr const char* kInverseLookupFailed = "Не удалось получить отклонения поля допуска";

}  // namespace dimchain::res
