#pragma once
// The chain toggle of the forms: a push-like check button whose picture
// shows a joined chain while ticked (the value follows what it is linked
// to) and a broken one while not.
#include "ui/Controls.h"

namespace ui {
class Dialog;
}

class ChainButton : public ui::Button {
public:
    static constexpr int kJoinedPictureId = 25229;
    static constexpr int kBrokenPictureId = 25228;

    // Takes over the template's button of that id.
    bool subclass(ui::Dialog& dialog, int id);
    bool isTicked() const { return getCheck() == ui::BST_CHECKED; }
    void setTicked(bool ticked);

    bool onReflect(const ui::Notification& n) override;

private:
    void showPicture();
};
