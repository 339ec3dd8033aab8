#pragma once
// The window tests of a folder are one program (gui_<folder>) whose first argument names the test
// file to run, by its base name (e.g. winkey_test); the arguments after it are Qt Test's. ctest
// runs each file's test in a process of its own, so every test still starts alone: a fresh home,
// fresh statics, its own application object. One program a folder is linked once, not once a file.
#include <QtTest>

namespace vantrel::test {
using GuiTestMain = int (*)(int argc, char **argv);
// Records the main of the test file SOURCE_FILE (its __FILE__); true, for a static initialiser.
bool registerGuiTest(const char *sourceFile, GuiTestMain main);
} // namespace vantrel::test

// The main of a test file, whose body follows: VANTREL_GUI_TEST_MAIN(MyTest) { ... }
#define VANTREL_GUI_TEST_MAIN(TestObject) \
    static int vantrelGuiTestMain_##TestObject(int argc, char **argv); \
    [[maybe_unused]] static const bool vantrelGuiTestRegistered_##TestObject = \
        vantrel::test::registerGuiTest(__FILE__, &vantrelGuiTestMain_##TestObject); \
    static int vantrelGuiTestMain_##TestObject(int argc, char **argv)

// QTEST_MAIN's main, as one test file of the folder's program.
#define VANTREL_QTEST_MAIN(TestObject) \
    VANTREL_GUI_TEST_MAIN(TestObject) \
    { \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>(); \
        QTEST_MAIN_SETUP() \
        TestObject tc; \
        QTEST_SET_MAIN_SOURCE_PATH \
        return QTest::qExec(&tc, argc, argv); \
    }
