// The main of every test program: an offscreen QApplication with the engine's meta types,
// so widget, signal and file tests all run headless. In the editor the presenter registers the
// meta types; a program built with KORVANE_TEST_META_TYPES_FROM_PRESENTER tests it and leaves
// them to it, so its presenter starts as in the editor.

#include <testsupport/ScriptedDialogs.h>
#include <testsupport/ShellRecorder.h>

#include <editor_core/core/MetaTypes.h>
#include <editor_core/jobs/Queue.h>

#include <korvane/KorvaneMetaTypes.h>

#include <QApplication>
#include <QStandardPaths>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    ::testing::InitGoogleMock(&argc, argv);
    // Death tests re-run this program; the thread-safe style keeps them sound beside Qt's threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QApplication application(argc, argv);
#ifndef KORVANE_TEST_META_TYPES_FROM_PRESENTER
    Korvane::registerQtMetaTypes();
    core::registerQtMetaTypes();
#endif
    tbb::Queue::instance();
    // Tests script their dialogs and record the shell; anything else fails the test at once.
    testsupport::ScriptedDialogs strictDialogs;
    testsupport::StrictShell strictShell;
    const int result = RUN_ALL_TESTS();
    // Jobs still running must end while the application object and their services exist.
    tbb::Queue::instance()->shutdown();
    return result;
}
