#pragma once
#include <QList>
#include <QString>

namespace platform {

struct Volume {
    QString name;     // the label, or the root path when the volume has none
    QString rootPath; // where it is mounted, without a trailing slash except for "/"
    friend bool operator==(const Volume &, const Volume &) = default;
};

// The special folders. An empty string means the folder is not available.
class Folders {
public:
    virtual ~Folders() = default;
    virtual QString preferences() const = 0; // $XDG_CONFIG_HOME, else ~/.config; may not exist yet
    // Where the settings go when the preferences folder cannot be made: never beside the
    // program, whose folder an installed program cannot write.
    virtual QString preferencesFallback() const = 0;
    virtual QString desktop() const = 0; // the Desktop, else the home folder
    virtual QString pictures() const = 0;
    virtual QString documents() const = 0;
    virtual QString applications() const = 0; // where application launchers live
    virtual QString home() const = 0;
    virtual QString applicationDir() const = 0; // the folder of the running executable
    virtual QList<Volume> volumes() const = 0;  // mounted volumes, root first
};

} // namespace platform
