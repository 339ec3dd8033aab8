/*
 * Keeps one registry for the whole run: it owns the six file-type groups, built from a fixed table
 * on first use, and keeps apart the addresses of registered groups in the order each first gave
 * its filter text. Initialize builds and registers the rows in table order, so the accessors'
 * indices 0 to 5 follow the table. A dialog filter names a group; toQtFilter looks that name up
 * and expands it into Qt patterns, while admits tests a path against one group.
 */
#include "shared/file_types.h"

#include <QFileInfo>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// groups owns the objects; registered holds their addresses, which stay valid because moving a
// unique_ptr leaves the group where it is.
struct Registry {
    std::vector<std::unique_ptr<FileTypeGroup>> groups;
    std::vector<const FileTypeGroup *> registered;
    bool initialised = false;
};

Registry &registry()
{
    static Registry instance;
    return instance;
}

bool isRegistered(const FileTypeGroup &group)
{
    const auto &registered = registry().registered;
    // Compared by address: a copy with the same Name counts as another group.
    return std::find(registered.begin(), registered.end(), &group) != registered.end();
}

const FileTypeGroup &group(std::size_t index)
{
    // Initialize first, so an accessor called before start-up still finds the groups; at() throws
    // std::out_of_range past index 5.
    FileTypes::Initialize();
    return *registry().groups.at(index);
}

} // namespace

QStringList FileTypeGroup::extensionList() const
{
    QStringList list;
    for (const QString &extension : Extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString trimmed = extension.trimmed();
        // Only one leading dot goes: " .png" gives "png".
        list.append(trimmed.startsWith(QLatin1Char('.')) ? trimmed.mid(1) : trimmed);
    }
    return list;
}

bool FileTypeGroup::admits(const QString &filePath) const
{
    const QString name = QFileInfo(filePath).fileName();
    for (const QString &extension : extensionList()) {
        // "Shot.PNG" matches "png"; the added dot keeps "xpng" from matching.
        if (name.endsWith(QLatin1Char('.') + extension, Qt::CaseInsensitive))
            return true;
    }
    if (admitsExecutables) {
        const QFileInfo info(filePath);
        // Tried only after no extension matched; a folder is no file and never counts.
        return info.isFile() && info.isExecutable();
    }
    return false;
}

QString FileTypeGroup::filterText() const
{
    if (!isRegistered(*this))
        registry().registered.push_back(this);
    return Name;
}

namespace FileTypes {

void Initialize()
{
    Registry &reg = registry();
    if (reg.initialised)
        return;
    // Set before building, so a call that reaches here while the rows are being built returns at
    // once.
    reg.initialised = true;

    struct Row {
        const char *name;
        const char *extensions;
        const char *macType;
        const char *macCreator;
        bool executables;
    };
    // Applications here are executables and .desktop files rather than bundles.
    static constexpr Row rows[] = {
        {"appli", ".desktop", "APPL", "????", true},
        {"images/pdf", ".pict;.pic;.pct;.png;.jfif;.jpe;.jpeg;.jpg;.gif;.tif;.tiff;.tga;.psd;.pdf;.bmp", "####", "????",
         false},
        {"png", ".png", "####", "", false},
        {"jpg", ".jpg", "####", "", false},
        {"bmp", ".bmp", "####", "", false},
        {"pct", ".pct", "####", "", false},
    };
    for (const Row &row : rows) {
        auto made = std::make_unique<FileTypeGroup>();
        made->Name = QString::fromLatin1(row.name);
        made->Extensions = QString::fromLatin1(row.extensions);
        made->MacType = QString::fromLatin1(row.macType);
        made->MacCreator = QString::fromLatin1(row.macCreator);
        made->admitsExecutables = row.executables;
        // Registers each group as it is made, so the registered order follows the table.
        made->filterText();
        reg.groups.push_back(std::move(made));
    }
}

const FileTypeGroup &QueApp() { return group(0); }
const FileTypeGroup &ImagesPDF() { return group(1); }
const FileTypeGroup &QuePng() { return group(2); }
const FileTypeGroup &QueJpg() { return group(3); }
const FileTypeGroup &QueBmp() { return group(4); }
const FileTypeGroup &QuePct() { return group(5); }

QStringList registeredNames()
{
    QStringList names;
    for (const FileTypeGroup *registered : registry().registered)
        names.append(registered->Name);
    return names;
}

const FileTypeGroup *registeredGroup(const QString &name)
{
    for (const FileTypeGroup *registered : registry().registered) {
        // The first match wins.
        if (registered->Name.compare(name, Qt::CaseInsensitive) == 0)
            return registered;
    }
    return nullptr;
}

QString toQtFilter(const QString &groupText)
{
    const FileTypeGroup *found = registeredGroup(groupText);
    // An empty text finds no group and comes back unchanged.
    if (found == nullptr)
        return groupText;
    QStringList patterns;
    for (const QString &extension : found->extensionList())
        patterns.append(QStringLiteral("*.") + extension);
    // Executables carry no extension of their own: only a catch-all shows them.
    if (found->admitsExecutables)
        patterns.append(QStringLiteral("*"));
    // "appli" gives "appli (*.desktop *)".
    return found->Name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

} // namespace FileTypes
