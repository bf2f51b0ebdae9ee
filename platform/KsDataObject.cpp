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
}

void KsClipboardStore::SetData(std::unique_ptr<KsDataObject> data)
{
    current() = std::move(data);
}

KsDataObject* KsClipboardStore::GetData()
{
    return current().get();
}

void KsClipboardStore::Clear()
{
    current().reset();
}
