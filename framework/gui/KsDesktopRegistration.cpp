#include "KsDesktopRegistration.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

namespace {
// A text value of a desktop entry: the entry format's own escapes.
QString EntryText(const QString& text)
{
    QString out;
    for (QChar c : text) {
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\t'))
            out += QStringLiteral("\\t");
        else if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            out += QLatin1Char(' ');
        else
            out += c;
    }
    return out;
}

QString XmlText(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&amp;"))
        .replace(QLatin1Char('<'), QStringLiteral("&lt;"))
        .replace(QLatin1Char('>'), QStringLiteral("&gt;"))
        .replace(QLatin1Char('"'), QStringLiteral("&quot;"));
}

// Writes the file when it is missing or holds something else; true when it holds the text.
bool WriteWhenDifferent(const QString& path, const QByteArray& text, bool& written)
{
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == text)
        return true;
    existing.close();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        return false;
    written = true;
    return true;
}

// Runs a tool of the desktop on a folder, if the desktop has it, and waits for it.
void RunTool(const QString& name, const QString& folder)
{
    const QString tool = QStandardPaths::findExecutable(name);
    if (tool.isEmpty())
        return;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(tool, {folder});
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(1000);
    }
}
}

QString KsDesktopDataHome()
{
    const QString home = qEnvironmentVariable("XDG_DATA_HOME");
    // The desktop ignores a relative data folder, as it must.
    if (!home.isEmpty() && QDir::isAbsolutePath(home))
        return home;
    return QDir::homePath() + QStringLiteral("/.local/share");
}

QString KsDocumentMimeType(const QString& program)
{
    return QStringLiteral("application/x-") + program.toLower();
}

QString KsDesktopExecLine(const QString& executable)
{
    if (executable.contains(QLatin1Char('\n')) || executable.contains(QLatin1Char('\r')))
        return {};
    // Inside the quotes '"', '`', '$' and '\' are escaped with a backslash, '%' is doubled; the
    // value's own escaping doubles every backslash once more.
    QString quoted;
    for (QChar c : executable) {
        if (c == QLatin1Char('\\'))
            quoted += QStringLiteral("\\\\\\\\");
        else if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$'))
            quoted += QStringLiteral("\\\\") + c;
        else if (c == QLatin1Char('%'))
            quoted += QStringLiteral("%%");
        else
            quoted += c;
    }
    return QLatin1Char('"') + quoted + QStringLiteral("\" %f");
}

bool KsRegisterDocumentType(const KsDesktopType& type)
{
    const QString exec = KsDesktopExecLine(type.executable);
    if (exec.isEmpty() || type.program.isEmpty())
        return false;
    const QString data = KsDesktopDataHome();
    const QString mimeType = KsDocumentMimeType(type.program);
    const QString name = type.program.toLower();

    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=%1\n"
                                         "Comment=%2\n"
                                         "Exec=%3\n"
                                         "MimeType=%4;\n"
                                         "Terminal=false\n"
                                         "Categories=Science;Engineering;\n")
                              .arg(EntryText(type.program), EntryText(type.description), exec, mimeType);
    const QString mime = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                                        "  <mime-type type=\"%1\">\n"
                                        "    <comment>%2</comment>\n"
                                        "    <glob pattern=\"*%3\"/>\n"
                                        "  </mime-type>\n"
                                        "</mime-info>\n")
                             .arg(mimeType, XmlText(type.program + QStringLiteral("-dokument")), XmlText(type.extension));

    bool entryWritten = false, mimeWritten = false;
    const bool ok = WriteWhenDifferent(data + QStringLiteral("/applications/") + name + QStringLiteral(".desktop"),
                                       entry.toUtf8(), entryWritten) &&
                    WriteWhenDifferent(data + QStringLiteral("/mime/packages/") + name + QStringLiteral(".xml"),
                                       mime.toUtf8(), mimeWritten);
    if (mimeWritten)
        RunTool(QStringLiteral("update-mime-database"), data + QStringLiteral("/mime"));
    if (entryWritten || mimeWritten)
        RunTool(QStringLiteral("update-desktop-database"), data + QStringLiteral("/applications"));
    return ok;
}
