/*
 * Turns system error numbers and file types into Reasons, maps code names to codes and back
 * through the `all` table, and writes and parses the one-line text form, percent-encoded, in which
 * a helper process hands its Reason to the program on standard error.
 */
#include "formats/reason.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

std::string Reason::toStdString() const
{
    // Gives, for instance, "RowBytes 12 40": the name, then each value after a space, not encoded.
    QString text = QString::fromLatin1(Reasons::nameOf(code));
    for (const QString &value : values)
        text += QLatin1Char(' ') + value;
    return text.toStdString();
}

namespace Reasons {

namespace {

Reason ofSystemCode(int code)
{
    // Several error numbers share one code; any not listed falls through to SysOther.
    switch (code) {
    case ENOENT: return make(ReasonCode::NoSuchFile);
    case EISDIR: return make(ReasonCode::IsFolder);
    case EACCES:
    case EPERM: return make(ReasonCode::SysAccess);
    case ENOSPC: return make(ReasonCode::SysNoSpace);
    case EDQUOT: return make(ReasonCode::SysQuota);
    case EFBIG: return make(ReasonCode::SysFileTooBig);
    case EROFS: return make(ReasonCode::SysReadOnly);
    case EIO: return make(ReasonCode::SysIo);
    case ENAMETOOLONG: return make(ReasonCode::SysNameTooLong);
    case ELOOP: return make(ReasonCode::SysLinkLoop);
    case ENOTDIR: return make(ReasonCode::SysNotFolder);
    case EMFILE:
    case ENFILE: return make(ReasonCode::SysTooManyFiles);
    case ENOMEM: return make(ReasonCode::SysNoMemory);
    case EBUSY:
    case ETXTBSY: return make(ReasonCode::SysBusy);
    default: break;
    }
    // The error's symbolic name reads the same in every language.
    const char *name = ::strerrorname_np(code);
    // SysOther carries two values, the error's name and its number; "?" stands in when the system
    // has no name for the number.
    return make(ReasonCode::SysOther, name ? QString::fromLatin1(name) : QStringLiteral("?"), code);
}

} // namespace

Reason ofSystem(int code)
{
    Reason reason = ofSystemCode(code);
    // The number is kept beside the code for every reason, mapped or not.
    reason.systemError = code;
    return reason;
}

namespace {
// strerror_r is the GNU one or the XSI one depending on the feature macros: the GNU one hands
// back its words (in the buffer or not), the XSI one fills the buffer and answers 0.
[[maybe_unused]] const char *wordsOf(const char *given, const char *) { return given; }
[[maybe_unused]] const char *wordsOf(int answer, const char *buffer) { return answer == 0 ? buffer : nullptr; }
} // namespace

QString systemWords(int code)
{
    char buffer[256] = {};
    // Overload resolution on strerror_r's return type picks the matching wordsOf; the other is
    // never called.
    const char *words = wordsOf(::strerror_r(code, buffer, sizeof buffer), buffer);
    // An empty or failed lookup gives "error" and the number.
    if (!words || !*words)
        return QStringLiteral("error %1").arg(code);
    return QString::fromLocal8Bit(words);
}

Reason ofFileType(unsigned int mode)
{
    if (S_ISDIR(mode))
        return make(ReasonCode::IsFolder);
    if (S_ISFIFO(mode))
        return make(ReasonCode::IsNamedPipe);
    if (S_ISSOCK(mode))
        return make(ReasonCode::IsSocket);
    // Any other type, character and block devices among them, counts as a device.
    return make(ReasonCode::IsDevice);
}

const char *nameOf(ReasonCode code)
{
    // A linear search of `all`; a code missing from it gives "None".
    for (const CodeInfo &info : all) {
        if (info.code == code)
            return info.name;
    }
    return "None";
}

int valueCount(ReasonCode code)
{
    for (const CodeInfo &info : all) {
        if (info.code == code)
            return info.valueCount;
    }
    return 0;
}

std::optional<ReasonCode> fromName(QByteArrayView name)
{
    for (const CodeInfo &info : all) {
        if (name == QByteArrayView(info.name))
            return info.code;
    }
    return std::nullopt;
}

QByteArray line(const Reason &reason)
{
    QByteArray out(nameOf(reason.code));
    for (const QString &value : reason.values)
        out += ' ' + value.toUtf8().toPercentEncoding();
    return out;
}

std::optional<Reason> fromLine(QByteArrayView line)
{
    // Split always gives at least one field, so first() exists; an empty line gives one empty
    // field, which names no code.
    const QList<QByteArray> fields = line.toByteArray().split(' ');
    const std::optional<ReasonCode> code = fromName(fields.first());
    // A trailing space adds an empty field, and the count no longer matches.
    if (!code || fields.size() - 1 != valueCount(*code))
        return std::nullopt;
    Reason reason{*code, {}};
    for (qsizetype i = 1; i < fields.size(); ++i)
        reason.values.append(QString::fromUtf8(QByteArray::fromPercentEncoding(fields.at(i))));
    return reason;
}

namespace {
// "<program>: reason ", the prefix that marks the lines lastErrorLine looks for.
QByteArray errorMark(QByteArrayView program) { return program.toByteArray() + ": reason "; }
} // namespace

QByteArray errorLine(QByteArrayView program, const Reason &reason) { return errorMark(program) + line(reason) + '\n'; }

std::optional<Reason> lastErrorLine(QByteArrayView errorOutput, QByteArrayView program, ReasonCode noSense)
{
    const QByteArray mark = errorMark(program);
    std::optional<Reason> said;
    for (const QByteArray &text : errorOutput.toByteArray().split('\n')) {
        // Later lines overwrite earlier ones, so the last marked line wins; a marked line that
        // does not parse gives `noSense` rather than being skipped.
        if (text.startsWith(mark))
            said = fromLine(QByteArrayView(text).sliced(mark.size())).value_or(make(noSense));
    }
    return said;
}

} // namespace Reasons
