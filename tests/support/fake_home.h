#pragma once
// What a window test of the application starts from: a fresh fake of every service, dialogs
// that the test answers, and the special folders inside one temporary folder. The test object
// derives from it (after QObject) and installs it in initTestCase(), before any window is made.
#include "fake_dialogs.h"
#include "fake_platform.h"

#include "app/app.h"

#include <QDir>
#include <QTemporaryDir>

#include <initializer_list>
#include <memory>

class FakeHome {
protected:
    std::unique_ptr<FakePlatform> fakes;
    FakeDialogs *dialogs = nullptr;
    QTemporaryDir base;

    // Only the fakes of the services and the dialogs, for a test that reads or writes no folder.
    void installFakes()
    {
        fakes = std::make_unique<FakePlatform>();
        dialogs = &FakeDialogs::install();
    }

    // Installs the fakes and points every special folder under base, then makes the folders
    // named: a fresh home has none of them. False when a folder cannot be had.
    [[nodiscard]] bool installHome(std::initializer_list<QString FakeFolders::*> made = {})
    {
        if (!base.isValid())
            return false;
        installFakes();
        fakes->folders.setAllUnder(base.path());
        for (QString FakeFolders::*folder : made)
            if (!QDir().mkpath(fakes->folders.*folder))
                return false;
        return true;
    }

    // A home where the preferences are read and written: the preferences, pictures and desktop
    // folders exist, and the preferences folder is the application's.
    [[nodiscard]] bool installHomeWithPreferences()
    {
        if (!installHome({&FakeFolders::preferencesPath, &FakeFolders::picturesPath, &FakeFolders::desktopPath}))
            return false;
        app().DossierPref = FileRef(fakes->folders.preferencesPath);
        return true;
    }
};
