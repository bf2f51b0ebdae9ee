#include "KsDesktopClipboard.h"

#include "KsClipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

namespace {
const char* const mimePrefix = "application/x-ks-clipboard;name=";
}

QString KsClipboardMime::TypeOf(int format)
{
    // Percent-encoded, so that a name with blanks or letters beyond ASCII stays one plain type
    // name on every desktop's clipboard.
    return QString::fromLatin1(mimePrefix) +
           QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(KsClipboard::GetFormatName(format))));
}

QMimeData* KsClipboardMime::ToMime(const KsDataObject& data)
{
    auto* mime = new QMimeData;
    for (int format : data.GetFormats()) {
        const std::string* bytes = data.GetData(format);
        if (!bytes)
            continue;
        if (format == KsClipboard::textFormat)
            mime->setText(QString::fromStdString(*bytes));
        else if (!KsClipboard::GetFormatName(format).empty())
            mime->setData(TypeOf(format), QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size())));
    }
    return mime;
}

std::unique_ptr<KsDataObject> KsClipboardMime::FromMime(const QMimeData* mime, bool withText)
{
    if (!mime)
        return nullptr;
    std::unique_ptr<KsDataObject> data;
    auto add = [&data](int format, std::string bytes) {
        if (!data)
            data = std::make_unique<KsDataObject>();
        data->SetData(format, std::move(bytes));
    };
    for (const QString& type : mime->formats()) {
        if (!type.startsWith(QLatin1String(mimePrefix)))
            continue;
        const QByteArray name = QByteArray::fromPercentEncoding(type.mid(int(qstrlen(mimePrefix))).toLatin1());
        const int format = KsClipboard::FindFormat(QString::fromUtf8(name).toStdString());
        if (!format)
            continue;
        const QByteArray bytes = mime->data(type);
        add(format, std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }
    if (withText && mime->hasText())
        add(KsClipboard::textFormat, mime->text().toStdString());
    return data;
}

void KsDesktopClipboard::SetData(std::unique_ptr<KsDataObject> data)
{
    if (!data) {
        Clear();
        return;
    }
    QGuiApplication::clipboard()->setMimeData(KsClipboardMime::ToMime(*data));
}

KsDataObject* KsDesktopClipboard::GetData()
{
    m_pRead = KsClipboardMime::FromMime(QGuiApplication::clipboard()->mimeData(), true);
    return m_pRead.get();
}

void KsDesktopClipboard::Clear()
{
    m_pRead.reset();
    QGuiApplication::clipboard()->clear();
}

void KsUseDesktopClipboard()
{
    static KsDesktopClipboard desktop;
    KsClipboardStore::SetBackend(&desktop);
}
