#include "KsQtTranslation.h"

#include <QCoreApplication>
#include <QTranslator>

// The translation is built into this static library: its resource is registered by name.
static void RegisterTranslationResource()
{
    Q_INIT_RESOURCE(translations);
}

bool KsInstallQtTranslation()
{
    static QTranslator* installed = nullptr;
    if (installed)
        return true;
    if (!QCoreApplication::instance())
        return false;
    RegisterTranslationResource();
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral(":/ks/translations/ks_qt_nb.qm"))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}
