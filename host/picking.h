// Building a chain by pointing at objects in the drawing. The host runs the point input and calls
// the library's exported pick callback for every point; its body is PickCallbackBody.
#pragma once

#include <string>

namespace dimchain {

class CChainCalc;

// What the main window does for picking: refill the list after every accepted point, and rebuild
// an open report after an automatic recalculation.
class IPickListener {
public:
    virtual ~IPickListener() = default;
    virtual void RefreshList() = 0;
    // After a point that made or renewed the link under `key`. A window that can tell what else
    // the point changed may show just that row; the others refill.
    virtual void ShowPickedLink(const std::string& key) {
        static_cast<void>(key);
        RefreshList();
    }
    virtual void RebuildReportIfOpen() = 0;
};
void SetPickListener(IPickListener* listener);

// The export the host calls for every indicated point, and the module that exports it (a handle as
// dlopen returns it), handed to the host with every picking input.
inline constexpr const char* kPickCallbackExport = "CALLBACKPROCCURSOR";
void SetLibraryModule(void* moduleHandle);

// The call of the callback that sets the picking context: the chain and the make-closing flag.
inline constexpr int kSetPickingContext = 74565;

// The callback's body. For kSetPickingContext, `arg1` is the chain and `arg2` the make-closing
// flag; otherwise `arg1` and `arg2` point to the x and y of the indicated point. Returns 0 when no
// object lies at the point, 1 otherwise.
int PickCallbackBody(int code, void* arg1, void* arg2, void* arg3, void* arg4, void* arg5);

// Runs one picking input: every accepted object becomes a link (the closing link when
// `makeClosing`), until the user ends the input.
void PickLinks(CChainCalc& calc, int makeClosing);
// Lets the user choose another object for the link under `key`; it keeps its display name.
void RepickLink(CChainCalc& calc, const std::string& key);

}  // namespace dimchain
