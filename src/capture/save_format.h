#pragma once
#include <QString>
#include <optional>

// The capture window's save formats and the rules for the saved file's name, kept apart from the
// window so that they run without a display.
namespace SaveFormat {

enum class Writer { Png, Jpeg, Bmp, Pict };

struct Format {
    QString fileType;  // the save dialog's filter: the text form of the format's file type
    QString extension; // with its dot
    int code = 0;      // the picture writer's code of the format
    Writer writer = Writer::Png;
    bool known = true; // false: the pop-up text named no format and PNG stands in
};

// The format of a pop-up row's text ("Png", "Jpeg", "Bmp", "Pict"; case ignored). Any other text
// gives PNG with known false.
Format lookup(const QString &popupText);

// The first character, in the order searched, that a saved file's base name may not hold; none
// when the name is acceptable.
// Besides the colon and the control characters that a name field could receive from a paste, the
// slash is refused: here it separates folders, so a name holding one would save elsewhere.
std::optional<QChar> refusedNameChar(const QString &name);

// The file name less its extension with its dot ("shot.final.png" -> "shot.final"); a name
// without a dot, or with only a leading dot (".hidden"), is kept whole.
QString baseName(const QString &fileName);

// A name chosen in the save dialog keeps its form when it already ends with the format's
// extension (case ignored); otherwise the extension is appended ("photo.jpeg" -> "photo.jpeg.jpg").
struct Chosen {
    QString fileName;
    bool askBeforeReplacing = true; // the dialog has asked already when the name was kept
};
Chosen chosenName(const QString &fileName, const QString &extension);

} // namespace SaveFormat
