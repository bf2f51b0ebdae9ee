#include "KsDataObject.h"

std::vector<int> KsDataObject::GetFormats() const
{
    std::vector<int> formats;
    for (const auto& [format, bytes] : m_data)
        formats.push_back(format);
    return formats;
}

namespace {
std::unique_ptr<KsDataObject>& current()
{
    static std::unique_ptr<KsDataObject> data;
    return data;
}
KsClipboardBackend*& backend()
{
    static KsClipboardBackend* installed = nullptr;
    return installed;
}
}

void KsClipboardStore::SetData(std::unique_ptr<KsDataObject> data)
{
    if (backend())
        backend()->SetData(std::move(data));
    else
        current() = std::move(data);
}

KsDataObject* KsClipboardStore::GetData()
{
    return backend() ? backend()->GetData() : current().get();
}

void KsClipboardStore::Clear()
{
    if (backend())
        backend()->Clear();
    else
        current().reset();
}

void KsClipboardStore::SetBackend(KsClipboardBackend* installed)
{
    backend() = installed;
    current().reset();
}
