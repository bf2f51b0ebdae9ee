#include "KsObList.h"

#include "KsArchive.h"

KsObject* KsObList::CreateObject() { return new KsObList; }
const KsRuntimeClass KsObList::classKsObList{"CObList", 0, false, &KsObList::CreateObject, KS_RUNTIME_CLASS(KsObject)};
const KsRuntimeClass* KsObList::GetRuntimeClass() const { return &classKsObList; }
static const KsClassRegistration ksRegisterKsObList(&KsObList::classKsObList);

void KsObList::Serialize(KsArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<std::uint32_t>(items.size()));
        for (KsObject* item : items)
            ar.WriteObject(item);
    } else {
        const KsRuntimeClass* elementClass = ar.m_pListElementClass;
        ar.m_pListElementClass = nullptr;  // lists inside the elements set their own
        std::uint32_t count = ar.ReadCount();
        items.clear();
        items.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i)
            items.push_back(ar.ReadObject(elementClass));
        ar.m_pListElementClass = elementClass;
    }
}
