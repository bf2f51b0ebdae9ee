#include "KsCommandPicture.h"

#include "KsStringTable.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QStyle>

// The pictures live in a static library: their resource is registered by name.
static void RegisterOwnPictures()
{
    Q_INIT_RESOURCE(pictures);
}

namespace {
struct CommonPicture {
    int command;
    const char* themeName;
    QStyle::StandardPixmap standard;   // SP_CustomBase: Qt has none
    const char* tip;                   // for a button without a text of its own
};
constexpr CommonPicture commonPictures[] = {
    {57600, "document-new", QStyle::SP_FileIcon, "Ny"},
    {57601, "document-open", QStyle::SP_DialogOpenButton, "Åpne"},
    {57603, "document-save", QStyle::SP_DialogSaveButton, "Lagre"},
    {57607, "document-print", QStyle::SP_CustomBase, "Skriv ut"},
    {57608, "document-print", QStyle::SP_CustomBase, "Skriv ut"},
    {57609, "document-print-preview", QStyle::SP_FileDialogContentsView, "Forhåndsvisning"},
    {57643, "edit-undo", QStyle::SP_ArrowBack, "Angre"},
    {57644, "edit-redo", QStyle::SP_ArrowForward, "Gjenopprett"},
    {57635, "edit-cut", QStyle::SP_CustomBase, "Klipp ut"},
    {57634, "edit-copy", QStyle::SP_CustomBase, "Kopier"},
    {57637, "edit-paste", QStyle::SP_CustomBase, "Lim inn"},
    {57666, "help-contents", QStyle::SP_DialogHelpButton, "Innhold"},
    {57669, "help-browser", QStyle::SP_TitleBarContextHelpButton, "Hjelp"},
    {26071, "zoom-in", QStyle::SP_CustomBase, "Zoom inn"},
    {26072, "zoom-out", QStyle::SP_CustomBase, "Zoom ut"},
    {26073, "preferences-system", QStyle::SP_FileDialogDetailedView, "Alternativer"},
};

// The desktop's icon theme as the platform names it. Without a desktop session (the offscreen
// platform, a bare window manager) Qt knows no theme and no theme folders: the icon folders of
// the data directories are searched, and the theme that ./run installs stands in; a theme of the
// user's that lacks a picture falls back on it.
void UseDesktopTheme()
{
    static const bool done = [] {
        QStringList paths = QIcon::themeSearchPaths();
        for (const QString& dir :
             QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                       QStandardPaths::LocateDirectory))
            if (!paths.contains(dir))
                paths << dir;
        QIcon::setThemeSearchPaths(paths);
        const QString installed = QStringLiteral("Adwaita");
        if (QIcon::themeName().isEmpty())
            QIcon::setThemeName(installed);
        else if (QIcon::fallbackThemeName().isEmpty())
            QIcon::setFallbackThemeName(installed);
        return true;
    }();
    (void)done;
}
}

QIcon KsCommandPicture(int command)
{
    for (const CommonPicture& common : commonPictures) {
        if (common.command != command)
            continue;
        UseDesktopTheme();
        QIcon themed = QIcon::fromTheme(QString::fromLatin1(common.themeName));
        if (!themed.isNull())
            return themed;
        if (common.standard != QStyle::SP_CustomBase)
            return QApplication::style()->standardIcon(common.standard);
        return {};
    }
    static const bool registered = (RegisterOwnPictures(), true);
    (void)registered;
    const QString own = QStringLiteral(":/ks/pictures/%1.svg").arg(command);
    return QFile::exists(own) ? QIcon(own) : QIcon();
}

QAction* KsCommandButton(int command, QObject* parent)
{
    const QString tip = QString::fromStdString(KsStringTable::Load(command));
    const int cut = tip.indexOf(QLatin1Char('\n'));
    QString text = cut >= 0 ? tip.mid(cut + 1).trimmed() : tip;
    if (text.isEmpty())
        for (const CommonPicture& common : commonPictures)
            if (common.command == command)
                text = QString::fromUtf8(common.tip);
    auto* action = new QAction(text, parent);
    action->setObjectName(QString::number(command));
    if (cut >= 0)
        action->setStatusTip(tip.left(cut));
    action->setIcon(KsCommandPicture(command));
    action->setEnabled(false);
    // The frame puts its command in this place once every layer has built its commands.
    action->setProperty(KsUnboundCommandProperty, true);
    return action;
}
