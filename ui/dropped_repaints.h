// Repaints a window asks for while it lays itself out, dropped where nothing it shows changed.
// The toolkit's list lays out after every change of its row count and then asks for its whole
// area, header included, to be painted again (GTK repaints a window whose scroll range it sets);
// when a row was only added, the rows above it and the header still show what they showed, and
// painting them again is most of what a pick costs in a long list.
#pragma once

class wxWindow;

namespace dimchain::ui {

// While it lives, every repaint asked for in `window`'s area (its child windows included) is
// dropped. Where the toolkit offers no way to do so, the repaints happen as before.
class DroppedRepaints {
public:
    explicit DroppedRepaints(wxWindow& window);
    ~DroppedRepaints();
    DroppedRepaints(const DroppedRepaints&) = delete;
    DroppedRepaints& operator=(const DroppedRepaints&) = delete;

private:
    void* dropping_ = nullptr;  // the toolkit's window whose repaints are dropped
};

}  // namespace dimchain::ui
