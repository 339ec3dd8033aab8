#pragma once
// A Qt Test main for tests that need the application object. Fakes of the platform services
// are installed by the test object's initTestCase(), before any window is made.
#include "app/app.h"
#include "gui_test_main.h"

#include <QtTest>

#define VANTREL_APP_TEST_MAIN(TestObject) \
    VANTREL_GUI_TEST_MAIN(TestObject) \
    { \
        if (qEnvironmentVariableIsEmpty("DISPLAY")) \
            qputenv("QT_QPA_PLATFORM", "offscreen"); \
        App application(argc, argv); \
        application.Event_Open(); \
        TestObject testObject; \
        QTEST_SET_MAIN_SOURCE_PATH \
        return QTest::qExec(&testObject, argc, argv); \
    }
