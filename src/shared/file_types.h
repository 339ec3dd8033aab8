#pragma once
#include <QString>
#include <QStringList>

// A named group of file-name extensions that the open and save dialogs filter on and the capture
// window's image area accepts when files are dropped on it.
struct FileTypeGroup {
    QString Name;       // the name it is registered under: a filter text names the group by it
    QString Extensions; // with their dots, separated by ";"
    QString MacType;
    QString MacCreator;
    QString MimeType;
    bool Imported = true;
    QString ConformsTo;
    // Also admits executable files, whatever their name: applications have no extension here.
    bool admitsExecutables = false;

    // The extensions without their dots, in order.
    QStringList extensionList() const;
    // True when the file's name ends in one of the extensions (letter case ignored), or when it
    // is an executable file and the group admits those.
    bool admits(const QString &filePath) const;
    // The text that a dialog takes as its filter, or a drop target as its accepted type:
    // the group's name. Taking it registers the group first if it is not registered yet.
    QString filterText() const;
};

// The six groups, made and registered once at start-up. Every accessor returns the same object
// for the whole run.
namespace FileTypes {

// Makes and registers the six groups, in order; later calls do nothing. The start-up calls it
// before the application object exists; an accessor that runs first calls it itself.
void Initialize();

// Applications: executables and .desktop files (the choice of the magnifier).
const FileTypeGroup &QueApp();
// Every image the program opens: a capture, a backdrop picture, a dropped file.
const FileTypeGroup &ImagesPDF();
// The four save formats.
const FileTypeGroup &QuePng();
const FileTypeGroup &QueJpg();
const FileTypeGroup &QueBmp();
const FileTypeGroup &QuePct();

// The names of the registered groups, in the order they were registered.
QStringList registeredNames();
// The registered group with this name (letter case ignored), or null.
const FileTypeGroup *registeredGroup(const QString &name);

// Turns the filter text of a registered group into a Qt name filter such as
// "png (*.png)". An empty text stays empty (all files); a text that names no registered
// group is passed on unchanged, taken to be a Qt name filter already.
QString toQtFilter(const QString &groupText);

} // namespace FileTypes
