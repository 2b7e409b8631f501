#pragma once
// An editor put into a shown host as its owner view puts it: made, shown
// and placed, so that it reports its changes.
#include <gtest/gtest.h>

#include "ui/testing/UiTest.h"
#include "views/framework/SubDlgView.h"

inline void showInHost(SubDlgView& editor, ui::Window& host)
{
    ASSERT_TRUE(editor.createIn(&host));
    editor.show();
    editor.setPlaced(true);
    ui::test::pump();
}
