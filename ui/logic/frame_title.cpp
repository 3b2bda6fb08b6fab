#include "ui/logic/frame_title.h"

#include "common/path_util.h"

namespace dimchain::ui {

std::string FrameTitle(const std::string& libraryTitle, const std::string& nameOrPath) {
    return libraryTitle + " - [" + FileNamePart(nameOrPath) + "]";
}

}  // namespace dimchain::ui
