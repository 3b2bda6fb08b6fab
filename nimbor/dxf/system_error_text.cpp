#include "nimbor/dxf/system_error_text.h"

#include <cerrno>

namespace nimbor::dxf {
namespace {

struct KnownError {
    int number;
    const char* text;
};

// What opening, reading, writing and renaming a file can fail with.
constexpr KnownError kKnownErrors[] = {
    {EACCES, "Отказано в доступе"},
    {EPERM, "Операция не позволена"},
    {ENOENT, "Нет такого файла или каталога"},
    {ENOTDIR, "Не является каталогом"},
    {EISDIR, "Является каталогом"},
    {EEXIST, "Файл уже существует"},
    {ENOSPC, "На устройстве не осталось свободного места"},
#ifdef EDQUOT  // Windows has no disk quotas in errno
    {EDQUOT, "Превышена дисковая квота"},
#endif
    {EROFS, "Файловая система доступна только для чтения"},
    {ELOOP, "Слишком много уровней символьных ссылок"},
    {EXDEV, "Файлы находятся на разных файловых системах"},
    {EIO, "Ошибка ввода-вывода"},
    {EFBIG, "Файл слишком велик"},
    {ENAMETOOLONG, "Слишком длинное имя файла"},
    {EMFILE, "Слишком много открытых файлов"},
    {ENFILE, "Слишком много открытых файлов в системе"},
    {EBUSY, "Устройство или ресурс заняты"},
    {ETXTBSY, "Файл занят"},
    {EINVAL, "Недопустимый аргумент"},
    {ENOMEM, "Недостаточно памяти"},
    {EOVERFLOW, "Файл слишком велик для этой операции"},
};

}  // namespace

std::string SystemErrorText(int number) {
    for (const KnownError& known : kKnownErrors) {
        if (known.number == number) {
            return known.text;
        }
    }
    return "системная ошибка " + std::to_string(number);
}

}  // namespace nimbor::dxf
