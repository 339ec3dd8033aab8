#pragma once
// Sample pictures made by ImageMagick (/usr/bin/convert), for the formats that the program
// cannot write itself. Run from an argument list, never a shell.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStringList>

namespace image_magick {

inline bool available() { return QFile::exists(QStringLiteral("/usr/bin/convert")); }

// Runs convert with the arguments; empty result and the reason in `error` on a failure.
inline bool convert(const QStringList &arguments, QString *error = nullptr)
{
    QProcess process;
    process.start(QStringLiteral("/usr/bin/convert"), arguments);
    const bool ok = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit
                    && process.exitCode() == 0;
    if (!ok && error)
        *error = QString::fromLocal8Bit(process.readAllStandardError());
    return ok;
}

// Writes `source` as PNG into `dir`, converts it with the options into `name` there, and returns
// the path of the result (empty on a failure).
inline QString fromPicture(const QString &dir, const QImage &source, const QStringList &options, const QString &name,
                           QString *error = nullptr)
{
    const QString png = QDir(dir).filePath(name + QStringLiteral(".source.png"));
    if (!source.save(png, "PNG"))
        return {};
    const QString out = QDir(dir).filePath(name);
    QFile::remove(out);
    if (!convert(QStringList{png} + options + QStringList{out}, error))
        return {};
    return out;
}

} // namespace image_magick
