#include "nimbor/api/host_error.h"

namespace nimbor::api {

std::string HostErrorMessage(HostError error) {
    switch (error) {
        case HostError::kNone:
            return {};
        case HostError::kNoActiveDocument:
            return "Нет активного документа";
        case HostError::kObjectNotFound:
            return "Объект не найден";
        case HostError::kAttributeNotFound:
            return "Атрибут не найден";
        case HostError::kTypeLibraryMissing:
            return "Не найдена библиотека типов атрибутов";
        case HostError::kAttributeTypeUnknown:
            return "Тип атрибута не описан в библиотеке типов атрибутов";
        case HostError::kToleranceFieldUnknown:
            return "Поле допуска не определено для этого размера";
        case HostError::kNoPointInput:
            return "Ввод точек недоступен";
        case HostError::kCallbackNotFound:
            return "Не найдена функция обратного вызова библиотеки";
        case HostError::kUnknownDirectory:
            return "Неизвестный вид каталога";
        case HostError::kDirectoryNotCreated:
            return "Не удалось создать каталог настроек";
        case HostError::kDocumentClosed:
            return "Документ закрыт";
        case HostError::kDimensionTextNotStorable:
            return "Такой текст размера нельзя сохранить в чертеже";
    }
    return "Неизвестная ошибка";
}

}  // namespace nimbor::api
