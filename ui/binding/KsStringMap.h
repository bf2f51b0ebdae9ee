#pragma once

#include "KsRuntimeClass.h"

#include <climits>
#include <map>
#include <string>
#include <vector>

// An ordered set of (id, text) pairs: the choices of a combo box, a list box or a table column,
// and the translation between a stored id and its text. Ids are signed (-2 is a choice too).
class CKsStringMap : public KsObject {
public:
    static constexpr int notFound = INT_MIN;

    explicit CKsStringMap(bool exact = false) : m_bExact(exact) {}
    // A new id is appended to the order; an existing one keeps its place and takes the text.
    void Add(int id, const std::string& text);
    void RemoveAll();
    std::string GetText(int id) const;           // empty when absent
    std::string GetTextAt(int position) const;   // empty outside the order
    int GetIdAt(int position) const;              // notFound outside the order
    int IndexOfId(int id) const;                  // notFound when absent
    // The first id (by id, not by order) whose text equals the text; notFound when none or null.
    int FindId(const char* text) const;
    int GetCount() const { return static_cast<int>(m_order.size()); }
    bool IsChanged() const { return m_bChanged; }
    void ClearChanged() { m_bChanged = false; }
    void SetExact(bool exact) { m_bExact = exact; }

private:
    bool Equal(const std::string& a, const std::string& b) const;

    std::map<int, std::string> m_texts;
    std::vector<int> m_order;
    bool m_bChanged = false;
    bool m_bExact;
};
