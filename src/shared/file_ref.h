#pragma once
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QUrl>

// A reference to a file or folder that may not exist; a default-made one is nil.
class FileRef {
public:
    FileRef() = default;
    explicit FileRef(const QString &path) : path_(path.isEmpty() ? QString() : absoluteAsGiven(path)) {}

    bool isNull() const { return path_.isEmpty(); }
    explicit operator bool() const { return !isNull(); }

    // The native path ("/home/me/Pictures/a.png"); empty for nil.
    const QString &path() const { return path_; }
    QString name() const { return isNull() ? QString() : QFileInfo(path_).fileName(); }
    bool exists() const { return !isNull() && (QFileInfo::exists(path_) || QFileInfo(path_).isSymLink()); }
    bool isFolder() const { return !isNull() && QFileInfo(path_).isDir(); }
    bool isAlias() const { return !isNull() && QFileInfo(path_).isSymLink(); }
    // Nil for the root folder and for nil.
    FileRef parent() const
    {
        if (isNull() || path_ == QStringLiteral("/"))
            return {};
        return FileRef(QFileInfo(path_).absolutePath());
    }
    FileRef child(const QString &childName) const
    {
        if (isNull())
            return {};
        // Joined by hand: QDir takes a name that begins with ":" for a resource path of its own.
        return FileRef(path_.endsWith(QLatin1Char('/')) ? path_ + childName : path_ + QLatin1Char('/') + childName);
    }
    QUrl url() const { return isNull() ? QUrl() : QUrl::fromLocalFile(path_); }

    friend bool operator==(const FileRef &, const FileRef &) = default;

private:
    // Made absolute and rid of "." and doubled slashes, but a ".." is kept: after a link it
    // leads where the kernel goes, not where the letters before it point.
    static QString absoluteAsGiven(const QString &path)
    {
        const QString absolute = path.startsWith(QLatin1Char('/')) ? path : QDir::currentPath() + QLatin1Char('/') + path;
        QStringList parts;
        for (const QString &part : absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts))
            if (part != QLatin1String("."))
                parts.append(part);
        return QLatin1Char('/') + parts.join(QLatin1Char('/'));
    }

    QString path_;
};
