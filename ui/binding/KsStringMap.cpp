#include "KsStringMap.h"

#include <algorithm>
#include <cctype>

bool CKsStringMap::Equal(const std::string& a, const std::string& b) const
{
    if (m_bExact)
        return a == b;
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

void CKsStringMap::Add(int id, const std::string& text)
{
    auto it = m_texts.find(id);
    if (it == m_texts.end()) {
        m_texts.emplace(id, text);
        m_order.push_back(id);
    } else if (Equal(it->second, text)) {
        return;
    } else {
        it->second = text;
    }
    m_bChanged = true;
}

void CKsStringMap::RemoveAll()
{
    m_texts.clear();
    m_order.clear();
    m_bChanged = true;
}

std::string CKsStringMap::GetText(int id) const
{
    auto it = m_texts.find(id);
    return it == m_texts.end() ? std::string() : it->second;
}

std::string CKsStringMap::GetTextAt(int position) const
{
    return position >= 0 && position < GetCount() ? GetText(m_order[position]) : std::string();
}

int CKsStringMap::GetIdAt(int position) const
{
    return position >= 0 && position < GetCount() ? m_order[position] : notFound;
}

int CKsStringMap::IndexOfId(int id) const
{
    auto it = std::find(m_order.begin(), m_order.end(), id);
    return it == m_order.end() ? notFound : static_cast<int>(it - m_order.begin());
}

int CKsStringMap::FindId(const char* text) const
{
    if (!text)
        return notFound;
    for (const auto& [id, stored] : m_texts)
        if (Equal(stored, text))
            return id;
    return notFound;
}
