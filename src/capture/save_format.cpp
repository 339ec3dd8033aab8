/*
 * Maps a format pop-up's text to its save settings, and checks and shapes the names that a capture
 * is saved under, with no display or file involved.
 */
#include "capture/save_format.h"

#include "shared/file_types.h"

namespace SaveFormat {

Format lookup(const QString &popupText)
{
    const QString text = popupText.toLower();
    if (text == QLatin1String("jpeg"))
        return {FileTypes::QueJpg().filterText(), QStringLiteral(".jpg"), 151, Writer::Jpeg, true};
    if (text == QLatin1String("bmp"))
        return {FileTypes::QueBmp().filterText(), QStringLiteral(".bmp"), 350, Writer::Bmp, true};
    if (text == QLatin1String("pict"))
        return {FileTypes::QuePct().filterText(), QStringLiteral(".pct"), 2, Writer::Pict, true};
    // Unrecognised text falls back to PNG, marked as known only when the text was "png" itself.
    return {FileTypes::QuePng().filterText(), QStringLiteral(".png"), 150, Writer::Png, text == QLatin1String("png")};
}

std::optional<QChar> refusedNameChar(const QString &name)
{
    // Searched in this order; the first one found is the one refused.
    static const QChar refused[] = {QLatin1Char(':'), QChar(0), QChar(9), QChar(10), QChar(13), QLatin1Char('/')};
    // The order of this array decides which character is reported, not the character's place in
    // the name: "a/b:c" gives ':'.
    for (const QChar c : refused)
        if (name.contains(c))
            return c;
    return std::nullopt;
}

QString baseName(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // -1 means there is no dot and 0 means a leading dot; both keep the name whole.
    if (dot <= 0)
        return fileName;
    return fileName.left(dot);
}

Chosen chosenName(const QString &fileName, const QString &extension)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString current = dot <= 0 ? QString() : fileName.mid(dot);
    // A name with no extension gets an empty one here, which never matches, so the extension is
    // appended. "SHOT.PNG" is kept as it stands for ".png".
    if (current.compare(extension, Qt::CaseInsensitive) == 0)
        return {fileName, false};
    return {fileName + extension, true};
}

} // namespace SaveFormat
