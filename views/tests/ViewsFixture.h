#pragma once
// The program's texts and title for one test, and a main window.
#include <gtest/gtest.h>

#include "platform/StringTable.h"
#include "ui/Application.h"
#include "ui/Frame.h"
#include "ui/testing/UiTest.h"
#include "views/dialogs/WindowTitle.h"

class ViewsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_texts.parse("5204 \"Delete the selected entries?\"\n"
                                  "5300 \"%d of %s read\"\n"
                                  "5301 \"Reading\"\n"
                                  "5302 \"Writing\"\n"
                                  "5400 \"Do you want to retry?\"\n"
                                  "15792 \"Warning\"\n"
                                  "15793 \"Error\"\n"
                                  "15794 \"Information\"\n"
                                  "15800 \"Options\"\n"
                                  "25002 \"Nothing selected !\"\n"
                                  "27719 \"Range\"\n"
                                  "61713 \"Enter a number.\"\n"));
        m_previousProgram = platform::setProgramModule(&m_texts);
        m_previousResource = platform::setResourceModule(nullptr);
        setApplicationTitle("Quorla");
    }
    void TearDown() override
    {
        ui::Application::setMainWindow(nullptr);
        platform::setResourceModule(m_previousResource);
        platform::setProgramModule(m_previousProgram);
        setApplicationTitle("");
    }

    // A main frame for the tests that need one.
    ui::Frame& mainFrame()
    {
        if (!m_main.hasWindow()) {
            m_main.create("Quorla", ui::Rect::fromSize(0, 0, 640, 480));
            ui::Application::setMainWindow(&m_main);
        }
        return m_main;
    }

    StringTable m_texts;
    HMODULE m_previousProgram = nullptr;
    HMODULE m_previousResource = nullptr;
    ui::Frame m_main;
};
